/*
 * Declares the arena fight's signals as payload-free static inline constants, so each source file
 * that includes the header shares the same objects and a sender can reach its listeners without
 * either side holding the other.
 */
#pragma once

#include "framework/events/CorvaneEvent.h"

namespace Game::Events {

// The fight at an arena.
struct BattleEvents {
    static inline const Corvane::Essence::CorvaneEvent<> Started{};
    static inline const Corvane::Essence::CorvaneEvent<> Failed{};
    static inline const Corvane::Essence::CorvaneEvent<> FlawlessVictory{};
    static inline const Corvane::Essence::CorvaneEvent<> Win{};
    static inline const Corvane::Essence::CorvaneEvent<> GymArenaWin{};
    static inline const Corvane::Essence::CorvaneEvent<> GymArenaPreWin{};
    static inline const Corvane::Essence::CorvaneEvent<> MonsterDeath{};
    static inline const Corvane::Essence::CorvaneEvent<> RunBattleWin{};
};

} // namespace Game::Events
