#pragma once

#include "framework/events/CorvaneEvent.h"

namespace Game::Events {

// The chest room's moments; the room's module sends them, the sounds, the haptics and the HUD hear them.
struct ChestRoomEvents {
    static inline const Corvane::Essence::CorvaneEvent<> Enter{};
    static inline const Corvane::Essence::CorvaneEvent<> Exit{};
    static inline const Corvane::Essence::CorvaneEvent<> ChestOpened{};
    static inline const Corvane::Essence::CorvaneEvent<> RegularPrizeCollected{};
    static inline const Corvane::Essence::CorvaneEvent<> BestPrizeCollected{};
    static inline const Corvane::Essence::CorvaneEvent<> MoreKeysReceived{};
    static inline const Corvane::Essence::CorvaneEvent<> PrizeMultiplied{};
};

} // namespace Game::Events
