/*
 * Names the animation triggers and layers.
 */
#pragma once

#include "game/shell/data/GameEnum.h"

namespace Game {

// ANY is negative, so a trigger cannot index an array unchecked.
GAME_ENUM(AnimationTrigger, (ANY, -1), (Unknown, 0), (Idle, 1), (Running, 2), (Dying, 3), (Upgrade, 4), (Winning, 5),
          (Attack, 6), (BattleCry, 7), (Flying, 8), (WallSmash, 9), (Damage, 10), (Happiness, 11), (Posing, 12));

GAME_ENUM(AnimationLayer, (Base, 0), (Action, 1));

} // namespace Game
