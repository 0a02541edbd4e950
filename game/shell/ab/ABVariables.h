#pragma once

#include "game/shell/data/GameEnum.h"

namespace Game {

// The A/B variables; a member's name is its remote-configuration key, registered with default 0.
GAME_ENUM(ABVariables, (TournamentNoCooldown, 0), (Language, 1));

} // namespace Game
