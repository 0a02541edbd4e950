#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/data/LevelEnums.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The waits of the game loop between the end of a run and its popups.
class GameLoopSettings {
public:
    float WinDelay = 0.0f;
    float BonusWinDelay = 0.0f;
    float BossWinDelay = 0.0f;
    float AfterInterstitialDelay = 0.1f;
    float FailDelay = 0.0f;
    float BossFailDelay = 0.0f;
    float CreativeFailDelay = 0.0f;

    // BossWinDelay for Boss, BonusWinDelay for Bonus, else WinDelay.
    float GetWinDelay(LevelType type) const {
        if (type == LevelType::Boss) return BossWinDelay;
        if (type == LevelType::Bonus) return BonusWinDelay;
        return WinDelay;
    }
    // BossFailDelay for Boss, else FailDelay.
    float GetFailDelay(LevelType type) const { return type == LevelType::Boss ? BossFailDelay : FailDelay; }

    ENGINE_JSON_FIELDS(GameLoopSettings, WinDelay, BonusWinDelay, BossWinDelay, AfterInterstitialDelay, FailDelay,
                       BossFailDelay, CreativeFailDelay)
};
REFLECT_TYPE(GameLoopSettings);

} // namespace Game
