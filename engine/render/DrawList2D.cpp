/*
 * Collects screen-space quads into one vertex array and one index array, split into batches that
 * share texture, clip and blend state. Sprites, text and rectangles all end in the four-corner
 * AddQuad, which asks BatchFor for a batch and then appends four vertices and six indices. The
 * clip stack and the additive flag are read when a quad is added, so changing them later does not
 * affect quads already in the list.
 */
#include "engine/render/DrawList2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Only the last batch is a candidate for merging, because joining an earlier one would change the
// drawing order. Call it before appending indices, as a new batch starts at the current index
// count. The reference is good only until another batch is added.
DrawList2D::Batch& DrawList2D::BatchFor(const std::shared_ptr<Texture2D>& texture) {
    std::optional<ScreenRect> clip;
    if (!_clips.empty()) clip = _clips.back();
    // The white texture is stored as null, so quads that name it share a batch with untextured
    // ones.
    auto tex = texture == Texture2D::WhiteTexture() ? nullptr : texture;
    if (!_batches.empty()) {
        auto& last = _batches.back();
        if (last.Texture == tex && last.Clip == clip && last.Additive == _additive) return last;
    }
    _batches.push_back({tex, clip, static_cast<uint32_t>(_indices.size()), 0, _additive});
    return _batches.back();
}

void DrawList2D::AddQuad(const Vector2 corners[4], const UvRect& uv, const Color& color, std::shared_ptr<Texture2D> texture) {
    Batch& batch = BatchFor(texture);
    // Indices are absolute in the shared vertex array: the second quad has base 4 and uses 4, 5, 6
    // and 4, 6, 7.
    auto base = static_cast<uint32_t>(_vertices.size());
    _vertices.push_back({corners[0], {uv.U0, uv.V1}, color});
    _vertices.push_back({corners[1], {uv.U0, uv.V0}, color});
    _vertices.push_back({corners[2], {uv.U1, uv.V0}, color});
    _vertices.push_back({corners[3], {uv.U1, uv.V1}, color});
    _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batch.IndexCount += 6;
}

void DrawList2D::AddQuad(const ScreenRect& rect, const Color& color, std::shared_ptr<Texture2D> texture, const UvRect& uv,
                         float rotationDegrees) {
    Vector2 c[4] = {{rect.X, rect.Y}, {rect.X, rect.Y + rect.Height}, {rect.X + rect.Width, rect.Y + rect.Height},
                    {rect.X + rect.Width, rect.Y}};
    if (rotationDegrees != 0.0f) {
        Vector2 centre(rect.X + rect.Width * 0.5f, rect.Y + rect.Height * 0.5f);
        float a = glm::radians(rotationDegrees), cs = std::cos(a), sn = std::sin(a);
        for (auto& p : c) {
            Vector2 d = p - centre;
            // Turns counter-clockwise with y up: at 90 degrees an offset of (1, 0) becomes (0, 1).
            p = centre + Vector2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
        }
    }
    AddQuad(c, uv, color, std::move(texture));
}

void DrawList2D::AddSprite(const ScreenRect& rect, const Sprite& sprite, const Color& color, bool sliced) {
    UvRect uv = sprite.Uv();
    Vector4 b = sprite.Border;
    if (!sliced || (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0)) {
        AddQuad(rect, color, sprite.Texture, uv);
        return;
    }
    // Nine slices: corners keep their pixel size (shrunk when the rectangle is too small).
    Vector2 px = sprite.PixelSize();
    // Borders of 20 + 20 in a rectangle 20 wide give 0.5, so each shrinks to 10 and they meet
    // without overlapping. The small floor avoids dividing by zero when an axis has no border.
    float sx = std::min(1.0f, rect.Width / std::max(b.x + b.z, 1e-3f));
    float sy = std::min(1.0f, rect.Height / std::max(b.y + b.w, 1e-3f));
    float xs[4] = {rect.X, rect.X + b.x * sx, rect.X + rect.Width - b.z * sx, rect.X + rect.Width};
    float ys[4] = {rect.Y, rect.Y + b.y * sy, rect.Y + rect.Height - b.w * sy, rect.Y + rect.Height};
    float du = uv.U1 - uv.U0, dv = uv.V1 - uv.V0;
    // Texture coordinates use the unshrunk border, so a shrunk corner still shows its whole image:
    // 16 of 64 pixels is always a quarter of the range.
    float us[4] = {uv.U0, uv.U0 + du * b.x / px.x, uv.U1 - du * b.z / px.x, uv.U1};
    // v runs from the top: the bottom border sits near V1.
    float vs[4] = {uv.V1, uv.V1 - dv * b.y / px.y, uv.V0 + dv * b.w / px.y, uv.V0};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Skips empty cells, such as the left column when that border is 0 or the middle one
            // when the borders fill the width.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            AddQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, color, sprite.Texture,
                    {us[i], vs[j + 1], us[i + 1], vs[j]});
        }
    }
}

void DrawList2D::AddText(const TextLayoutResult& layout, const Vector2& anchor, FontAtlas& regular, FontAtlas* bold,
                         const std::vector<std::shared_ptr<Sprite>>* sprites, float alpha) {
    for (auto& q : layout.Quads) {
        Color c = q.QuadColor.WithAlpha(q.QuadColor.a * alpha);
        ScreenRect r{anchor.x + q.X0, anchor.y + q.Y0, q.X1 - q.X0, q.Y1 - q.Y0};
        // A sprite quad with no matching entry in the list is dropped and does not fall through to
        // the glyph atlas.
        if (q.SpriteIndex >= 0) {
            if (sprites && static_cast<size_t>(q.SpriteIndex) < sprites->size()) {
                const auto& s = (*sprites)[static_cast<size_t>(q.SpriteIndex)];
                AddQuad(r, c, s->Texture, q.Uv);
            }
            continue;
        }
        FontAtlas& atlas = q.FromBoldAtlas && bold ? *bold : regular;
        AddQuad(r, c, atlas.Texture(), q.Uv);
        // Bold without a bold atlas: a second copy a pixel over thickens the glyph.
        if (q.FauxBold) AddQuad({r.X + 1.0f, r.Y, r.Width, r.Height}, c, atlas.Texture(), q.Uv);
    }
}

void DrawList2D::PushClip(const ScreenRect& rect) {
    ScreenRect r = rect;
    if (!_clips.empty()) {
        const auto& o = _clips.back();
        float x0 = std::max(r.X, o.X), y0 = std::max(r.Y, o.Y);
        float x1 = std::min(r.X + r.Width, o.X + o.Width), y1 = std::min(r.Y + r.Height, o.Y + o.Height);
        // Rectangles that do not overlap give size 0, not a negative one. The entry is still
        // pushed, so every push keeps its matching pop.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    _clips.push_back(r);
}

void DrawList2D::PopClip() {
    if (!_clips.empty()) _clips.pop_back();
}

void DrawList2D::Clear() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _clips.clear();
    _additive = false;
}

} // namespace Engine
