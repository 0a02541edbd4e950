/*
 * Shared event objects for the stages of a level. Clear and Cleared, like Load and Loaded, are
 * separate objects, so a listener must pick the exact stage it depends on.
 */
#pragma once

#include "framework/events/CorvaneEvent.h"
#include "game/shell/data/LevelEnums.h"

namespace Game::Events {

// The life of a level.
struct LevelEvents {
    static inline const Corvane::Essence::CorvaneEvent<> Clear{};
    static inline const Corvane::Essence::CorvaneEvent<> Cleared{};
    static inline const Corvane::Essence::CorvaneEvent<> Completed{};
    // Carries a FailType, unlike BattleEvents::Failed, which has no payload and is a separate
    // event.
    static inline const Corvane::Essence::CorvaneEvent<FailType> Failed{};
    static inline const Corvane::Essence::CorvaneEvent<> Load{};
    static inline const Corvane::Essence::CorvaneEvent<> Loaded{};
    static inline const Corvane::Essence::CorvaneEvent<> Next{};
    static inline const Corvane::Essence::CorvaneEvent<> Restart{};
    static inline const Corvane::Essence::CorvaneEvent<> Started{};
    static inline const Corvane::Essence::CorvaneEvent<> PreLoaded{};
    static inline const Corvane::Essence::CorvaneEvent<> PreCompleted{};
    static inline const Corvane::Essence::CorvaneEvent<> Revive{};
};

} // namespace Game::Events
