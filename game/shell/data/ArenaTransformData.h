/*
 * Holds an arena's position and rotation as a plain value.
 */
#pragma once

#include "engine/math/Vector.h"

namespace Game {

// Where one battle arena stands.
struct ArenaTransformData {
    Engine::Vector3 Position{0.0f};
    Engine::Quaternion Rotation = Engine::IdentityRotation();

    // Keeps the initialisers above: the origin, with no rotation.
    ArenaTransformData() = default;
    ArenaTransformData(const Engine::Vector3& position, const Engine::Quaternion& rotation)
        : Position(position), Rotation(rotation) {}
};

} // namespace Game
