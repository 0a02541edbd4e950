#pragma once

#include "framework/events/CorvaneEvent.h"
#include "game/shell/settings/features/SkinTypes.h"

#include <memory>

namespace Engine {
class Transform;
}

namespace Game {
class CharacterSkinData;
}

namespace Game::Events {

// The characters feature.
struct CharactersEvents {
    // A character was put on the hero (payload: its hat root).
    static inline const Corvane::Essence::CorvaneEvent<Engine::Transform*> CharacterSet{};
    // The worn hat asks for another hair.
    static inline const Corvane::Essence::CorvaneEvent<SkinHairStyle> HairStyleChanged{};
    // A character was activated in the character popups.
    static inline const Corvane::Essence::CorvaneEvent<std::shared_ptr<CharacterSkinData>> CharacterChosen{};
};

} // namespace Game::Events
