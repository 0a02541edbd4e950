#pragma once

#include "framework/events/CorvaneEvent.h"
#include "game/shell/settings/features/SkinTypes.h"

#include <string>

namespace Game::Events {

// The hat catalogue's moments.
struct SkinShopEvents {
    using SkinEvent = Corvane::Essence::CorvaneEvent<SkinType>;
    // A skin that was not owned became owned (the model's signal, relayed).
    static inline const Corvane::Essence::CorvaneEvent<> NewSkinCollected{};
    // The stored states are applied and the always-equipped hat is worn.
    static inline const Corvane::Essence::CorvaneEvent<> SkinShopLoaded{};
    // A hat was unlocked without being worn (saves).
    static inline const Corvane::Essence::CorvaneEvent<> SkinUnlocked{};
    static inline const Corvane::Essence::CorvaneEvent<> SkinPopupShowed{};
    // A hat of the type was put on or taken off (saves; the hat on the hero follows).
    static inline const SkinEvent SkinChanged{};
    // The shop's choice, for analytics: the skin's name, or "Default" + the type name.
    static inline const Corvane::Essence::CorvaneEvent<std::string> SkinChosen{};
    static inline const SkinEvent TabChanged{};
};

} // namespace Game::Events
