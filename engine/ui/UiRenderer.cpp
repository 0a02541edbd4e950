/*
 * Draws canvases by turning each visible graphic into quads and adding them to the draw list.
 * DrawCanvases sorts the root canvases, collects each one's entries and passes them to DrawEntry
 * in order, so later entries are added after earlier ones. DrawEntry lets the graphic fill a
 * shared mesh, splits it at the fill height if the material has one, then projects, tints and
 * submits the quads. The mesh is reused between entries, so it must be cleared before each
 * graphic.
 */
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

#include <cmath>
#include <vector>

namespace Engine {

namespace {

float Luminance(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Moves each channel towards the luminance by level: 0 leaves the colour alone, 1 gives full grey.
// Alpha is kept.
Color Greyed(const Color& c, float level) {
    float l = Luminance(c);
    return {c.r + (l - c.r) * level, c.g + (l - c.g) * level, c.b + (l - c.b) * level, c.a};
}

struct Vertex {
    Vector2 P, Uv;
};

// The part of a convex polygon on one side of the horizontal line y = h.
std::vector<Vertex> ClipY(const std::vector<Vertex>& poly, float h, bool keepBelow) {
    std::vector<Vertex> out;
    // Points exactly on the line count as inside for both sides, so the two halves share an edge
    // without a gap.
    auto inside = [&](const Vertex& v) { return keepBelow ? v.P.y <= h : v.P.y >= h; };
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vertex& a = poly[i];
        const Vertex& b = poly[(i + 1) % poly.size()];
        bool ia = inside(a), ib = inside(b);
        if (ia) out.push_back(a);
        // An edge that crosses the line adds the crossing point. From y = 0 to y = 10 with h = 3,
        // t is 0.3, and the texture coordinates are blended by the same share.
        if (ia != ib && std::fabs(b.P.y - a.P.y) > 1e-9f) {
            float t = (h - a.P.y) / (b.P.y - a.P.y);
            out.push_back({a.P + (b.P - a.P) * t, a.Uv + (b.Uv - a.Uv) * t});
        }
    }
    return out;
}

// Splits quads at the material's "Fill" height: below drawn as is, above in grey.
void ApplyFill(UiMesh& mesh, float fill, const UiRect& rect, UiSystem& ui) {
    // A rectangle from -50 with height 100 and a fill of 0.3 splits at -20.
    float h = rect.Y + rect.Height * fill;
    UiMesh out;
    for (auto& q : mesh.Quads) {
        std::vector<Vertex> poly;
        // Repeated neighbouring corners are dropped, so a triangle stored as a quad is clipped as
        // three points.
        for (int i = 0; i < 4; ++i)
            if (poly.empty() || poly.back().P != q.Corners[i] || i == 0) poly.push_back({q.Corners[i], q.Uvs[i]});
        for (bool below : {true, false}) {
            auto part = ClipY(poly, h, below);
            // A side that only touches the line has fewer than three points and no area.
            if (part.size() < 3) continue;
            // Cuts the convex part into triangles fanned from its first point, so five points give
            // three. Each is stored as a quad with its last corner repeated.
            for (size_t i = 1; i + 1 < part.size(); ++i) {
                UiQuad t = q;
                Vertex v[4] = {part[0], part[i], part[i + 1], part[i + 1]};
                for (int k = 0; k < 4; ++k) {
                    t.Corners[k] = v[k].P;
                    t.Uvs[k] = v[k].Uv;
                }
                if (!below) {
                    t.Tint = Greyed(t.Tint, 1.0f);
                    // Tint and texture are multiplied when drawn, so both must be grey for the
                    // result to be grey.
                    t.Texture = ui.GreyTexture(t.Texture, 1.0f);
                }
                out.Quads.push_back(std::move(t));
            }
        }
    }
    mesh.Quads = std::move(out.Quads);
}

void DrawEntry(DrawList2D& list, const UiTreeEntry& entry, const Camera* camera, UiSystem& ui, UiMesh& mesh) {
    Graphic& g = *entry.Target;
    mesh.Clear();
    g.Populate(mesh);
    if (mesh.Quads.empty()) return;

    float grey = std::clamp(g.MaterialFloat("Grayscale", 0.0f), 0.0f, 1.0f);
    float brightness = g.MaterialFloat("Brightness", 1.0f);
    if (g.GetMaterial() && g.GetMaterial()->HasProperty("Fill"))
        ApplyFill(mesh, g.MaterialFloat("Fill", 1.0f), g.GetRectTransform().Rect(), ui);

    Matrix4x4 m = g.GetTransform().LocalToWorldMatrix();
    // Whole-pixel placement of glyphs keeps text sharp; only for unturned overlay text.
    bool snap = !camera && std::fabs(m[0][1]) < 1e-5f && std::fabs(m[1][0]) < 1e-5f;
    if (entry.Clip) list.PushClip({entry.Clip->X, entry.Clip->Y, entry.Clip->Width, entry.Clip->Height});
    for (auto& q : mesh.Quads) {
        Vector2 screen[4];
        for (int i = 0; i < 4; ++i) {
            Vector3 world = Vector3(m * Vector4(q.Corners[i], 0.0f, 1.0f));
            screen[i] = RectTransform::WorldToScreenPoint(camera, world);
        }
        if (snap && q.Glyph) {
            // One offset, taken from the lower-left corner, moves the whole quad, so its size is
            // kept: a corner at 10.3, 20.6 shifts by -0.3, 0.4.
            Vector2 offset = glm::round(screen[0]) - screen[0];
            for (auto& s : screen) s += offset;
        }
        Color tint = q.Tint;
        if (grey > 0.0f) tint = Greyed(tint, grey);
        tint.r *= brightness;
        tint.g *= brightness;
        tint.b *= brightness;
        tint.a *= entry.Alpha;
        if (tint.a <= 0.0f) continue;
        auto texture = grey > 0.0f ? ui.GreyTexture(q.Texture, grey) : q.Texture;
        // The draw list takes one uv rectangle per quad: corners 0 (lower-left) and 2 (upper-right)
        // give it; quads from fills and fans carry their own, so they go corner by corner.
        UvRect uv{q.Uvs[1].x, q.Uvs[1].y, q.Uvs[3].x, q.Uvs[3].y};
        // Corner 1 supplies U0 and V0, corner 3 supplies U1 and V1. If the other two corners
        // agree, one rectangle describes the quad completely.
        bool rectangular = q.Uvs[0] == Vector2(uv.U0, uv.V1) && q.Uvs[2] == Vector2(uv.U1, uv.V0);
        if (rectangular) {
            list.AddQuad(screen, uv, tint, texture);
        } else {
            // Per-corner texture coordinates: the list's vertices are written directly after
            // adding the quad with placeholder coordinates.
            list.AddQuad(screen, uv, tint, texture);
            auto& vertices = const_cast<std::vector<Vertex2D>&>(list.Vertices());
            // Relies on AddQuad having just appended four vertices in corner order; a change there
            // must be matched here.
            size_t base = vertices.size() - 4;
            for (int i = 0; i < 4; ++i) vertices[base + static_cast<size_t>(i)].Uv = q.Uvs[i];
        }
    }
    if (entry.Clip) list.PopClip();
}

} // namespace

void DrawCanvases(DrawList2D& list) {
    UiSystem& ui = UiSystem::Current();
    UiMesh& mesh = ui.DrawMesh();
    auto roots = ui.CanvasLists().Take();
    auto entries = ui.EntryLists().Take();
    Canvas::SortedRoots(*roots);
    for (Canvas* canvas : *roots) {
        const Camera* camera = canvas->EventCamera();
        UiTree::Collect(*canvas, *entries);
        for (const auto& entry : *entries)
            if (entry.Alpha > 0.0f) DrawEntry(list, entry, camera, ui, mesh);
    }
    // Empties the shared mesh so that it does not hold on to textures after drawing.
    mesh.Clear();
}

} // namespace Engine
