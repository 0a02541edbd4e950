#pragma once

#include "engine/math/Vector.h"
#include "framework/events/CorvaneEvent.h"
#include "game/shell/data/TouchMoveData.h"

namespace Game::Events {

// The first touch (the mouse in the editor), at its screen position.
struct TouchEvents {
    static inline const Corvane::Essence::CorvaneEvent<Engine::Vector3> TouchBegan{};
    static inline const Corvane::Essence::CorvaneEvent<Engine::Vector3> TouchEnded{};
    static inline const Corvane::Essence::CorvaneEvent<TouchMoveData> TouchMoved{};
};

} // namespace Game::Events
