#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/math/Color.h"
#include "framework/formatters/LongFormatter.h"
#include "framework/formatters/LongRoundingRule.h"
#include "game/shell/data/GameEnum.h"
#include "game/shell/data/LevelEnums.h"
#include "game/shell/settings/features/SkinTypes.h"
#include "game/shell/settings/loading/ContentRef.h"

#include <string>
#include <vector>
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The player or a bot's activity level; a demoted bot takes the member declared before.
GAME_ENUM(TournamentParticipantType, (Player, 0), (BotPassive, 1), (BotLowActive, 2), (BotHighActive, 3));

// Stars a won level of a type earns.
struct StarsRewardData {
    Game::LevelType LevelType = Game::LevelType::Unknown;
    int Stars = 0;

    ENGINE_JSON_FIELDS(StarsRewardData, LevelType, Stars)
};

// One group of tournament bots.
struct BotsSettings {
    int BotsCount = 0;
    std::vector<int> InitialStarsValues; // a bot's starting stars are drawn from it
    std::vector<int> StarsPerDay;        // a bot's daily maximum is drawn from it
    TournamentParticipantType Type = TournamentParticipantType::BotPassive;

    ENGINE_JSON_FIELDS(BotsSettings, BotsCount, InitialStarsValues, StarsPerDay, Type)
};

// The tournament against bots (a complete module that the composition root does not bind; its
// settings are bound all the same and switched off at start-up).
class TournamentSettings {
public:
    bool IsEnabled = false;
    bool IsDebugMode = false;
    bool IsCooldownDisabled = false;
    int AvailableFromLevel = 0;
    Corvane::Formatters::LongFormatter PriceFormatter;
    Corvane::Formatters::LongRoundingRule RoundRule;
    int DurationHours = 0;
    int DebugDurationMinutes = 0;
    std::vector<StarsRewardData> StarsForLevel;
    std::vector<Game::BotsSettings> BotsSettings;
    std::vector<std::string> NamesList;
    float PlaceTweenDelay = 0.0f;
    float PlaceTweenDuration = 0.0f;
    float StarsDelay = 0.0f;
    TemplateRef TournamentItemPrefab; // TournamentItemView
    std::vector<SpriteRef> BigRewardIcons;
    Engine::Color PlayerMarkColor;
    Engine::Color PlayerBackgroundColor;
    Engine::Color BotMarkColor;
    Engine::Color BotBackgroundColor;
    float ScrollOffsetY = 0.0f;
    float ScrollDuration = 0.0f;
    float HideDelay = 0.0f;
    int WinnersCountToShow = 0;
    std::vector<float> UpgradePriceMultipliers; // reward factor per place, place 0 first
    float AdsRewardMultiplier = 0.0f;
    int SkinStartIndex = 0;
    Game::SkinType SkinType = Game::SkinType::Hat;
    Game::SkinRarity SkinRarity = Game::SkinRarity::Common;
    int LevelCountForBotsReward = 0;
    int BotsStarsReward = 0;
    float BotsPercentForReward = 0.0f;

    // 0 when the cooldown is switched off, else the authored cooldown.
    int CooldownHours() const { return IsCooldownDisabled ? 0 : _cooldownHours; }
    int DebugCooldownMinutes() const { return IsCooldownDisabled ? 0 : _debugCooldownMinutes; }
    // The Stars of the first entry of the level type; 0 when the type has none.
    int GetStarsForLevel(Game::LevelType levelType) const {
        for (const auto& entry : StarsForLevel) {
            if (entry.LevelType == levelType) return entry.Stars;
        }
        return 0;
    }

    void Validate(Settings::SettingsCheck& check) const;

    ENGINE_JSON_FIELDS(TournamentSettings, IsEnabled, IsDebugMode, IsCooldownDisabled, AvailableFromLevel, PriceFormatter,
                       RoundRule, DurationHours, DebugDurationMinutes, _debugCooldownMinutes, _cooldownHours,
                       StarsForLevel, BotsSettings, NamesList, PlaceTweenDelay, PlaceTweenDuration, StarsDelay,
                       TournamentItemPrefab, BigRewardIcons, PlayerMarkColor, PlayerBackgroundColor, BotMarkColor,
                       BotBackgroundColor, ScrollOffsetY, ScrollDuration, HideDelay, WinnersCountToShow,
                       UpgradePriceMultipliers, AdsRewardMultiplier, SkinStartIndex, SkinType, SkinRarity,
                       LevelCountForBotsReward, BotsStarsReward, BotsPercentForReward)

private:
    int _debugCooldownMinutes = 0;
    int _cooldownHours = 0;
};
REFLECT_TYPE(TournamentSettings);

} // namespace Game
