#pragma once

#include "game/shell/data/AdsEnums.h"
#include "game/shell/data/LevelEnums.h"
#include "game/shell/data/MonsterEnums.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace Game {

// The argument of the popup "Win".
struct WinPopupData {
    int LevelNumber = 0;
    Game::LevelType LevelType = Game::LevelType::Unknown;
    float Multiplier = 0.0f;
    int64_t Rewards = 0;
    bool IsAdsAvailable = false;

    WinPopupData() = default;
    WinPopupData(int levelNumber, Game::LevelType levelType, float multiplier, int64_t rewards, bool isAdsAvailable)
        : LevelNumber(levelNumber), LevelType(levelType), Multiplier(multiplier), Rewards(rewards),
          IsAdsAvailable(isAdsAvailable) {}
};

// The argument of the popup "AdLoader": the placement and what to call when it ends (may be empty).
class AdLoaderPopupData {
public:
    AdLoaderPopupData(RewardedVideoTrigger trigger, std::function<void(bool)> onSuccess)
        : Trigger(trigger), OnSuccess(std::move(onSuccess)) {}
    const RewardedVideoTrigger Trigger;
    const std::function<void(bool)> OnSuccess;
};

// The argument of the popup "MonsterUnlock".
struct MonsterUnlockData {
    MonsterType Type = MonsterType::Unknown;
    bool IsFree = false;

    MonsterUnlockData() = default;
    MonsterUnlockData(MonsterType type, bool isFree) : Type(type), IsFree(isFree) {}
};

} // namespace Game
