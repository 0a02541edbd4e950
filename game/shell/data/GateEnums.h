/*
 * Fixes the integers behind the gate and gun enumerators; level files store gate colours and types
 * as these numbers.
 */
#pragma once

#include "game/shell/data/GameEnum.h"

namespace Game {

GAME_ENUM(GateColor, (Orange, 0), (Blue, 1), (Green, 2), (Purple, 3), (Red, 4), (Yellow, 5));

GAME_ENUM(EvoGateType, (Upgrade, 0), (Downgrade, 1), (Chargeable, 2));

GAME_ENUM(GunGateType, (Rate, 0), (Damage, 1), (Resistance, 2));

GAME_ENUM(GunSize, (Small, 0), (Medium, 1), (Large, 2));

} // namespace Game
