#pragma once

#include "game/shell/data/GameEnum.h"

namespace Game {

// The skin catalogue's kinds and rarities, named by the settings of every feature that gives a
// hat as a prize. The integer values are part of the authored and stored formats.
GAME_ENUM(SkinType, (Hat, 0));
GAME_ENUM(SkinRarity, (Common, 0), (Premium, 1));
// Locked skins cannot be bought, Unlocked ones can, Owned ones belong to the player and the one
// Equipped skin of a type is worn.
GAME_ENUM(SkinState, (Locked, 0), (Unlocked, 1), (Owned, 2), (Equipped, 3));
// The hair a worn hat asks the character for (Full when no hat is worn).
GAME_ENUM(SkinHairStyle, (Cropped, 0), (Full, 1), (Headphones, 2), (Hidden, 3), (Sleek, 4));

} // namespace Game
