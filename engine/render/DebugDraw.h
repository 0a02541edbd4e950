#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Engine {

// Lines and boxes for development: drawn over the scene while enabled (the game turns it on in
// development builds), no-ops otherwise. Duration in game seconds; 0 draws for one frame.
class DebugDraw {
public:
    static bool Enabled();
    static void SetEnabled(bool enabled);

    static void Line(const Vector3& from, const Vector3& to, const Color& color = Color::White(), float duration = 0.0f);
    static void Ray(const Vector3& origin, const Vector3& direction, const Color& color = Color::White(),
                    float duration = 0.0f);
    // A box of the given size around the centre, turned by the rotation: its twelve edges.
    static void Box(const Vector3& center, const Vector3& size, const Quaternion& rotation = Quaternion(1, 0, 0, 0),
                    const Color& color = Color::White(), float duration = 0.0f);
};

} // namespace Engine
