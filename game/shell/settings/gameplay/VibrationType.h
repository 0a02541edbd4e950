#pragma once

#include "game/shell/data/GameEnum.h"

namespace Game {

// The haptic patterns the vibration manager plays; authored in the camera-shake presets.
GAME_ENUM(VibrationType, (Light, 0), (Normal, 1), (Medium, 2), (Heavy, 3), (Double, 4), (Triple, 5), (HeavyTriple, 6));

} // namespace Game
