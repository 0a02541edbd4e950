#pragma once

#include "engine/math/Vector.h"

namespace Game {

// The first touch moved: its screen position and the delta since the last report.
struct TouchMoveData {
    Engine::Vector3 Position{0.0f};
    Engine::Vector3 Delta{0.0f};

    TouchMoveData() = default;
    TouchMoveData(const Engine::Vector3& position, const Engine::Vector3& delta) : Position(position), Delta(delta) {}
};

} // namespace Game
