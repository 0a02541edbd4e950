#pragma once

#include "framework/events/CorvaneEvent.h"

namespace Engine {
class Transform;
}

namespace Game::Events {

// The characters feature: a character was put on the hero (payload: its hat root).
struct CharactersEvents {
    static inline const Corvane::Essence::CorvaneEvent<Engine::Transform*> CharacterSet{};
};

} // namespace Game::Events
