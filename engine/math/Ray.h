#pragma once

#include "engine/math/Vector.h"

namespace Engine {

// A half line from Origin along Direction (kept unit length).
struct Ray {
    Vector3 Origin{0.0f};
    Vector3 Direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction) : Origin(origin), Direction(glm::normalize(direction)) {}
    Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

} // namespace Engine
