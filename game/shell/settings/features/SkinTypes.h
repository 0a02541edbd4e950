#pragma once

#include "game/shell/data/GameEnum.h"

namespace Game {

// The skin catalogue's kinds and rarities, named by the settings of every feature that gives a
// hat as a prize. The integer values are part of the authored and stored formats.
GAME_ENUM(SkinType, (Hat, 0));
GAME_ENUM(SkinRarity, (Common, 0), (Premium, 1));

} // namespace Game
