/*
 * Numbers the things placed along the road; obstacle, spike and object types are read from level
 * files as these integers.
 */
#pragma once

#include "game/shell/data/GameEnum.h"

namespace Game {

GAME_ENUM(ObstacleType, (Unknown, 0), (RailColumn, 1), (Hammer, 2), (Saw, 3), (Column, 4), (Rotator, 5), (Axe, 6),
          (RotatorDouble, 7), (Wall, 8));

GAME_ENUM(ObstacleProperty, (False, 0), (True, 1));

GAME_ENUM(SpikesSize, (Small, 0), (Medium, 1), (Large, 2));

GAME_ENUM(LevelObjectType, (Unknown, 0), (Gem, 1), (Ball, 2), (Energy, 3), (Key, 4), (Upgrader, 5), (Downgrader, 6),
          (Helper, 7), (HealGate, 8), (HealSphere, 9), (Arena, 10));

// Not castable from LevelObjectType: Gem is 2 here and there, but HealSphere is 7 here and 9
// there.
GAME_ENUM(CollectableType, (Unknown, 0), (Egg, 1), (Gem, 2), (Energy, 3), (Key, 4), (Upgrader, 5), (Downgrader, 6),
          (HealSphere, 7));

} // namespace Game
