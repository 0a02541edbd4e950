#pragma once

#include "engine/math/Vector.h"
#include "framework/events/CorvaneEvent.h"

namespace Game::Events {

// An event carrying a 3D vector; the touch events use CorvaneEvent<Engine::Vector3> directly.
class VectorEvent : public Corvane::Essence::CorvaneEvent<Engine::Vector3> {
public:
    VectorEvent() = default;
};

} // namespace Game::Events
