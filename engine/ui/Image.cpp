/*
 * Builds the quads of sprite images and plain textures. Image::Populate draws a sliced sprite with
 * borders as up to nine patches, a partly filled image as a cut-down shape, and everything else as
 * one rectangle. Partial shapes take each corner's texture coordinates from its place in the whole
 * rectangle, so a changing fill uncovers the picture instead of squeezing it. Radial fills are
 * fans of triangles whose outer points are found by casting rays from the pivot to the rectangle's
 * sides.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Engine {

namespace {

// Maps local points of the drawn rectangle onto the texture rectangle.
struct UvMap {
    UiRect Rect;
    UvRect Uv;
    Vector2 operator()(const Vector2& p) const {
        // A rectangle without width or height maps to its first edge instead of dividing by zero.
        float fx = Rect.Width != 0 ? (p.x - Rect.X) / Rect.Width : 0.0f;
        float fy = Rect.Height != 0 ? (p.y - Rect.Y) / Rect.Height : 0.0f;
        // V runs against y: the bottom edge gets V1 and the top V0, so with V from 0 to 1 a point
        // a quarter of the way up gets 0.75.
        return {Uv.U0 + (Uv.U1 - Uv.U0) * fx, Uv.V1 - (Uv.V1 - Uv.V0) * fy};
    }
};

void AddMapped(UiMesh& mesh, const Vector2 corners[4], const UvMap& map, const Color& tint,
               const std::shared_ptr<Texture2D>& texture) {
    UiQuad q;
    for (int i = 0; i < 4; ++i) {
        q.Corners[i] = corners[i];
        q.Uvs[i] = map(corners[i]);
    }
    q.Tint = tint;
    q.Texture = texture;
    mesh.Quads.push_back(std::move(q));
}

// Where a ray from p (inside or on the rectangle) along direction d leaves it.
Vector2 ExitPoint(const UiRect& r, const Vector2& p, const Vector2& d) {
    // The nearest side ahead wins. From the centre of a 100x50 rectangle along (1, 0) only the
    // right side is tested, giving t = 50. Components near zero are skipped, as they never reach
    // their sides.
    float t = std::numeric_limits<float>::max();
    if (d.x > 1e-7f) t = std::min(t, (r.X + r.Width - p.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, (r.X - p.x) / d.x);
    if (d.y > 1e-7f) t = std::min(t, (r.Y + r.Height - p.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, (r.Y - p.y) / d.y);
    if (t == std::numeric_limits<float>::max()) t = 0.0f;
    // Rounding can put p slightly outside; the clamp keeps the ray from running backwards.
    return p + d * std::max(t, 0.0f);
}

Vector2 Direction(float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    return {std::cos(a), std::sin(a)};
}

// A fan of triangles about `pivot` covering the part of the rectangle swept from `start`
// through `sweep` degrees (negative: clockwise).
void AddRadial(UiMesh& mesh, const UiRect& r, const Vector2& pivot, float start, float sweep, const UvMap& map,
               const Color& tint, const std::shared_ptr<Texture2D>& texture) {
    if (std::fabs(sweep) < 1e-4f) return;
    // Holds degrees travelled from start, not absolute angles. Corners inside the sweep are added
    // as cuts, so each triangle's outer edge stays on one side of the rectangle. For a square
    // about its centre, start -90 and sweep 180 cut at 45 and 135, making three triangles.
    std::vector<float> angles{0.0f, std::fabs(sweep)};
    Vector2 corners[4] = {r.Min(), {r.X, r.Y + r.Height}, r.Max(), {r.X + r.Width, r.Y}};
    float sign = sweep < 0 ? -1.0f : 1.0f;
    for (const auto& c : corners) {
        Vector2 d = c - pivot;
        // A pivot lying on a corner has no direction towards it.
        if (glm::length(d) < 1e-5f) continue;
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Angle travelled from start in the sweep's direction, in 0..360.
        float travelled = Mathf::Repeat((a - start) * sign, 360.0f);
        if (travelled > 0.0f && travelled < std::fabs(sweep)) angles.push_back(travelled);
    }
    std::sort(angles.begin(), angles.end());
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        if (angles[i + 1] - angles[i] < 1e-4f) continue;
        Vector2 a = ExitPoint(r, pivot, Direction(start + sign * angles[i]));
        Vector2 b = ExitPoint(r, pivot, Direction(start + sign * angles[i + 1]));
        // Corners in a consistent turn; the last repeats to make a triangle.
        Vector2 tri[4] = {pivot, a, b, b};
        // A clockwise sweep meets the points in reverse, so they are swapped to keep the same
        // turn.
        if (sign < 0) {
            tri[1] = b;
            tri[2] = a;
            tri[3] = a;
        }
        AddMapped(mesh, tri, map, tint, texture);
    }
}

UiRect Aspected(const UiRect& r, const Vector2& spriteSize) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.Width <= 0 || r.Height <= 0) return r;
    float spriteAspect = spriteSize.x / spriteSize.y, rectAspect = r.Width / r.Height;
    UiRect out = r;
    // The wider shape keeps the full width and is centred vertically: a 200x100 sprite in a
    // 100x100 rectangle becomes 50 high, moved up by 25.
    if (spriteAspect > rectAspect) {
        out.Height = r.Width / spriteAspect;
        out.Y = r.Y + (r.Height - out.Height) * 0.5f;
    } else {
        out.Width = r.Height * spriteAspect;
        out.X = r.X + (r.Width - out.Width) * 0.5f;
    }
    return out;
}

} // namespace

void Image::SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }

Vector2 Image::PreferredSize() const {
    if (!_sprite) return {0.0f, 0.0f};
    float ppu = _sprite->PixelsPerUnit > 0 ? _sprite->PixelsPerUnit : 100.0f;
    // At 100 pixels per unit a pixel is one canvas unit; at 200, a 64 pixel sprite prefers 32.
    return _sprite->PixelSize() * (100.0f / ppu);
}

void Image::SetNativeSize() {
    if (!_sprite) return;
    RectTransform& rect = GetRectTransform();
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(PreferredSize());
}

void Image::Populate(UiMesh& mesh) const {
    UiRect r = GetRectTransform().Rect();
    std::shared_ptr<Texture2D> texture = _sprite ? _sprite->Texture : nullptr;
    UvRect uv = _sprite ? _sprite->Uv() : UvRect{};
    Color tint = _color;

    if (Type == ImageType::Sliced && _sprite) {
        Vector4 b = _sprite->Border;
        // Border components are used as left, bottom, right, top. With none above zero the image
        // falls through to the plain path.
        if (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0) {
            float ppu = _sprite->PixelsPerUnit > 0 ? _sprite->PixelsPerUnit : 100.0f;
            Vector4 local = b * (100.0f / ppu);
            // Borders keep their size; a rectangle too small for both shrinks them evenly.
            float sx = std::min(1.0f, r.Width / std::max(local.x + local.z, 1e-3f));
            // The small floor avoids dividing by zero when an axis has no borders. Borders of 30
            // and 30 in a length of 40 scale by two thirds to 20 each, leaving no middle.
            float sy = std::min(1.0f, r.Height / std::max(local.y + local.w, 1e-3f));
            Vector2 px = _sprite->PixelSize();
            float xs[4] = {r.X, r.X + local.x * sx, r.X + r.Width - local.z * sx, r.X + r.Width};
            float ys[4] = {r.Y, r.Y + local.y * sy, r.Y + r.Height - local.w * sy, r.Y + r.Height};
            float du = uv.U1 - uv.U0, dv = uv.V1 - uv.V0;
            // Texture cuts use the unscaled border pixels, so a shrunken border still shows its
            // whole strip: 16 pixels of a 64 pixel sprite are a quarter of the span.
            float us[4] = {uv.U0, uv.U0 + du * b.x / px.x, uv.U1 - du * b.z / px.x, uv.U1};
            float vs[4] = {uv.V1, uv.V1 - dv * b.y / px.y, uv.V0 + dv * b.w / px.y, uv.V0};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    // Skips patches with no area, from a zero border or a collapsed middle.
                    if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                    mesh.AddRect({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1], us[i + 1], vs[j]}, tint,
                                 texture);
                }
            return;
        }
    }

    // Reached only without sliced borders, so bordered images ignore PreserveAspect. The map below
    // must use the adjusted rectangle for the texture to span what is drawn.
    if (PreserveAspect && _sprite) r = Aspected(r, _sprite->PixelSize());
    UvMap map{r, uv};
    if (Type != ImageType::Filled || _fillAmount >= 1.0f) {
        mesh.AddRect(r.Min(), r.Max(), uv, tint, texture);
        return;
    }
    float f = _fillAmount;
    if (f <= 0.0f) return;
    // The radial fills start from one of four origins, turning a quarter further round for each.
    const int k = ((FillOrigin % 4) + 4) % 4;
    // A fan of span degrees about a pivot on the rect's edge or corner, swept from the origin side.
    auto addEdgeFan = [&](const Vector2& pivot, float span) {
        // Each origin turns the start a quarter clockwise. For Radial90 at origin 0 the pivot is
        // the lower-left corner and the start is 90 (up); clockwise at half fill sweeps to 45.
        // Counterclockwise begins at the opposite end, 0.
        float start = span - 90.0f * static_cast<float>(k);
        if (FillClockwise) AddRadial(mesh, r, pivot, start, -span * f, map, tint, texture);
        else AddRadial(mesh, r, pivot, start - span, span * f, map, tint, texture);
    };
    switch (Method) {
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
        // The filled share of the rect along one axis, from the far side when the origin is 1.
        const int axis = Method == FillMethod::Horizontal ? 0 : 1;
        const float extent = (axis == 0 ? r.Width : r.Height) * f;
        Vector2 min = r.Min(), max = r.Max();
        // At a quarter fill of a 200 wide rectangle, origin 1 keeps the right 50 units; other
        // origins keep the left 50.
        if (FillOrigin == 1) min[axis] = max[axis] - extent;
        else max[axis] = min[axis] + extent;
        Vector2 c[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
        AddMapped(mesh, c, map, tint, texture);
        break;
    }
    case FillMethod::Radial90: {
        // Listed clockwise from the lower left, in step with the quarter turns of the start angle;
        // reordering them would sweep outside the rectangle.
        Vector2 pivots[4] = {r.Min(), {r.X, r.Y + r.Height}, r.Max(), {r.X + r.Width, r.Y}};
        addEdgeFan(pivots[k], 90.0f);
        break;
    }
    case FillMethod::Radial180: {
        Vector2 c = r.Center();
        Vector2 pivots[4] = {{c.x, r.Y}, {r.X, c.y}, {c.x, r.Y + r.Height}, {r.X + r.Width, c.y}};
        addEdgeFan(pivots[k], 180.0f);
        break;
    }
    case FillMethod::Radial360: {
        // Origins run down, right, up, left here, counterclockwise, unlike the edge and corner
        // fans.
        float start = -90.0f + 90.0f * static_cast<float>(k);
        AddRadial(mesh, r, r.Center(), start, (FillClockwise ? -360.0f : 360.0f) * f, map, tint, texture);
        break;
    }
    }
}

void RawImage::Populate(UiMesh& mesh) const {
    UiRect r = GetRectTransform().Rect();
    mesh.AddRect(r.Min(), r.Max(), UvRectangle, _color, Texture);
}

Vector2 RawImage::PreferredSize() const {
    if (!Texture) return {0.0f, 0.0f};
    // Counts only the part of the texture shown: U from 0 to 0.5 of a 256 pixel width prefers 128.
    return {static_cast<float>(Texture->Width()) * (UvRectangle.U1 - UvRectangle.U0),
            static_cast<float>(Texture->Height()) * (UvRectangle.V1 - UvRectangle.V0)};
}

} // namespace Engine
