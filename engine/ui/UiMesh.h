#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <vector>

namespace Engine {

// One convex quad of a graphic in the element's local space: corners lower-left, upper-left,
// upper-right, lower-right (a triangle repeats its last corner). Uv per corner, v from the top.
struct UiQuad {
    Vector2 Corners[4];
    Vector2 Uvs[4];
    Color Tint = Color::White();
    std::shared_ptr<Texture2D> Texture; // null: white
    // Set on glyph quads: snapped to whole screen pixels when the element is not turned.
    bool Glyph = false;
};

// What a graphic draws, rebuilt when it is drawn.
struct UiMesh {
    std::vector<UiQuad> Quads;

    // An axis-aligned quad over [min, max] with the texture rectangle uv.
    void AddRect(const Vector2& min, const Vector2& max, const UvRect& uv, const Color& tint,
                 std::shared_ptr<Texture2D> texture, bool glyph = false);
    void Clear() { Quads.clear(); }
};

} // namespace Engine
