#pragma once

#include "framework/events/CorvaneEvent.h"

namespace Game::Events {

// The big boss fight. Only its win exists so far: the scenery's confetti hears it.
struct BigBossEvents {
    static inline const Corvane::Essence::CorvaneEvent<> BattleWin{};
};

} // namespace Game::Events
