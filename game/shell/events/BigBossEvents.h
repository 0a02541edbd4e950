#pragma once

#include "framework/events/CorvaneEvent.h"

namespace Game::Events {

// The big-boss duel. Its controllers are never created in this build, so nothing sends these in
// play; the level state, the camera, the shake, the haptics, the confetti and the HUD still hear them.
struct BigBossEvents {
    static inline const Corvane::Essence::CorvaneEvent<> AttackStarted{};
    static inline const Corvane::Essence::CorvaneEvent<> BossReached{};
    static inline const Corvane::Essence::CorvaneEvent<> BattleStarted{};
    static inline const Corvane::Essence::CorvaneEvent<> BattleMiddle{};
    static inline const Corvane::Essence::CorvaneEvent<> BattleFailed{};
    static inline const Corvane::Essence::CorvaneEvent<> BattleWin{};
    static inline const Corvane::Essence::CorvaneEvent<> PowerCharge{};
    static inline const Corvane::Essence::CorvaneEvent<> Projectile{};
    static inline const Corvane::Essence::CorvaneEvent<> Impact{};
};

} // namespace Game::Events
