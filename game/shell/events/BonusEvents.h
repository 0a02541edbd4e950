#pragma once

#include "framework/events/CorvaneEvent.h"

namespace Game::Events {

// The chest ending of bonus levels.
struct BonusEvents {
    static inline const Corvane::Essence::CorvaneEvent<> ChestActivated{};
    static inline const Corvane::Essence::CorvaneEvent<> ChestReached{};
    static inline const Corvane::Essence::CorvaneEvent<> ChestOpened{};
};

} // namespace Game::Events
