#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/random/SeededRandom.h"
#include "framework/datatypes/IntRange.h"
#include "framework/formatters/LongFormatter.h"
#include "framework/formatters/LongRoundingRule.h"
#include "game/shell/data/EconomyEnums.h"
#include "game/shell/settings/loading/ContentRef.h"

#include <vector>
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The chest room: opened with keys every few levels, one of its chests holds the best prize.
class ChestRoomSettings {
public:
    bool IsAvailableInEditor = false;
    bool IsInterstitialEnabled = false;
    int LevelsInterval = 3;
    float ClaimMultiplier = 0.0f;
    float HideDelay = 0.0f;
    float ClickCooldownTime = 0.0f;
    float RaysSpeedA = 0.0f;
    float RaysSpeedB = 0.0f;
    float ShakeAmplitude = 0.0f;
    float ShakeSpeed = 0.0f;
    float FireworksLifetime = 0.7f;
    int KeysForOpenRoom = 0;
    int KeysFromRewardedVideo = 0;
    Corvane::Formatters::LongFormatter GemsFormatter;
    Corvane::Formatters::LongRoundingRule GemsRoundingRule;

    // Iteration 0: the opening _firstIterationWinIndex; later iterations: the entry of
    // _bestPrizeWinIndices at iteration modulo its length (0 for an empty list).
    bool IsBestPrize(int iteration, int chestIndex) const;
    // Always Gems; the generator is not drawn from.
    RewardType GetBestPrizeType(Engine::SeededRandom& generator) const;
    RewardType GetRegularPrizeType(Engine::SeededRandom& generator) const;
    // A value of the gems range drawn with the generator; the type is not consulted.
    int GetBestPrizeValue(RewardType type, Engine::SeededRandom& generator) const;
    int GetRegularPrizeValue(RewardType type, Engine::SeededRandom& generator) const;
    const SpriteRef& GetBestPrizeSprite(RewardType type) const;
    // None.
    const SpriteRef& GetRegularPrizeSprite(RewardType type) const;

    void Validate(Settings::SettingsCheck& check) const;

    ENGINE_JSON_FIELDS(ChestRoomSettings, IsAvailableInEditor, IsInterstitialEnabled, LevelsInterval, ClaimMultiplier,
                       HideDelay, ClickCooldownTime, RaysSpeedA, RaysSpeedB, ShakeAmplitude, ShakeSpeed,
                       FireworksLifetime, KeysForOpenRoom, KeysFromRewardedVideo, GemsFormatter, GemsRoundingRule,
                       _gemsRegularPrizeRange, _gemsBestPrizeRange, _gemsBestPrizeSprite, _firstIterationWinIndex,
                       _bestPrizeWinIndices)

private:
    Corvane::DataTypes::IntRange _gemsRegularPrizeRange;
    Corvane::DataTypes::IntRange _gemsBestPrizeRange;
    SpriteRef _gemsBestPrizeSprite;
    int _firstIterationWinIndex = 0;
    std::vector<int> _bestPrizeWinIndices;
};
REFLECT_TYPE(ChestRoomSettings);

} // namespace Game
