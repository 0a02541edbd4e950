#pragma once

#include "game/shell/data/GameEnum.h"

namespace Game {

// The game's virtual cameras; a member's value is the camera's index in the camera view's list.
GAME_ENUM(GameCameraType, (Idle, 0), (Running, 1), (Battle, 2), (PowerKick, 3), (Flying, 4), (Wall, 5), (Failed, 6),
          (Chest, 7), (ChestOpened, 8), (Character, 9), (CharacterTablet, 10), (BigBoss, 11), (BigBossMiddle, 12),
          (BigBossFinish, 13), (MonstersUpgrade, 14), (GymBattle, 15), (RunningBattle, 16), (WinBattle, 17));

struct GameCameraTypeExtensions {
    static constexpr int ToInt(GameCameraType type) { return static_cast<int>(type); }
};

} // namespace Game
