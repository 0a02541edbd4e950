#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

// Screen-space rectangle in pixels, origin at the lower-left corner of the screen, y up (the
// same space as touch and mouse positions).
struct ScreenRect {
    float X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct Vertex2D {
    Vector2 Position; // pixels, y up
    Vector2 Uv;       // v from the top of the texture
    Color Tint;
};

// The 2D path: textured, coloured quads and glyph runs in screen space, drawn over the 3D
// scene in the order added, with optional clipping rectangles. The UI toolkit fills one per
// frame (RenderSystem::Overlay()); backends draw it last.
class DrawList2D {
public:
    struct Batch {
        std::shared_ptr<Texture2D> Texture; // null: white
        std::optional<ScreenRect> Clip;
        uint32_t FirstIndex = 0;
        uint32_t IndexCount = 0;
        bool Additive = false;
    };

    // A quad; uv in 0..1 with v from the top. Rotation in degrees about the rectangle's centre.
    void AddQuad(const ScreenRect& rect, const Color& color, std::shared_ptr<Texture2D> texture = nullptr,
                 const UvRect& uv = {}, float rotationDegrees = 0.0f);
    // Any convex quad by its four corners (lower-left, upper-left, upper-right, lower-right).
    void AddQuad(const Vector2 corners[4], const UvRect& uv, const Color& color, std::shared_ptr<Texture2D> texture);
    // A sprite stretched over the rectangle (nine-sliced when it has a border and sliced is set).
    void AddSprite(const ScreenRect& rect, const Sprite& sprite, const Color& color, bool sliced = false);
    // Laid-out text (see LayoutText, units = pixels) placed with its anchor at `anchor`.
    void AddText(const TextLayoutResult& layout, const Vector2& anchor, FontAtlas& regular, FontAtlas* bold = nullptr,
                 const std::vector<std::shared_ptr<Sprite>>* sprites = nullptr, float alpha = 1.0f);

    // Clipping: quads added between Push and Pop are cut to the rectangle (nested rectangles intersect).
    void PushClip(const ScreenRect& rect);
    void PopClip();
    void SetAdditive(bool additive) { _additive = additive; }

    void Clear();
    bool Empty() const { return _indices.empty(); }
    const std::vector<Vertex2D>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    const std::vector<Batch>& Batches() const { return _batches; }
    size_t QuadCount() const { return _indices.size() / 6; }

private:
    Batch& BatchFor(const std::shared_ptr<Texture2D>& texture);
    std::vector<Vertex2D> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Batch> _batches;
    std::vector<ScreenRect> _clips;
    bool _additive = false;
};

} // namespace Engine
