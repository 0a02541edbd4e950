#pragma once

#include "engine/math/Vector.h"

namespace Game {

// A point projected on the road: its position, the road's yaw there (degrees, 0..360), the
// distance along the road and the lateral offset.
struct SplineProjectionData {
    Engine::Vector3 Position{0.0f};
    float Rotation = 0.0f;
    float Distance = 0.0f;
    float Offset = 0.0f;

    SplineProjectionData() = default;
    // Rotation is the yaw (Y Euler angle) of the given rotation.
    SplineProjectionData(const Engine::Vector3& position, const Engine::Quaternion& rotation, float distance,
                         float offset);
};

} // namespace Game
