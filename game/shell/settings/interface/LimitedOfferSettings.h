/*
 * Holds the offer's availability, timer and reward contents, and reports an error for a timer or
 * hat count below zero. The remaining fields pass through Validate without a check.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/formatters/LongFormatter.h"
#include "framework/formatters/LongRoundingRule.h"
#include "game/shell/settings/features/SkinTypes.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The limited no-ads offer.
class LimitedOfferSettings {
public:
    bool IsAvailableInEditor = false;
    int AvailableFromLevel = 0;
    int TimerInSeconds = 0;
    float PopupHideDelay = 0.0f;
    float GemsRewardsMultiplier = 0.0f;
    int MonsterIndex = 0;
    int HatsAmount = 0;
    Corvane::Formatters::LongFormatter RewardsFormatter;
    Corvane::Formatters::LongRoundingRule RewardsRoundingRule;
    // The Game:: prefix is needed because the member reuses the type's name: inside this class,
    // plain SkinType means the member.
    Game::SkinType SkinType = Game::SkinType::Hat;
    Game::SkinRarity SkinRarity = Game::SkinRarity::Common;

    void Validate(Settings::SettingsCheck& check) const {
        // Zero passes both checks, so a timer of 0 and an offer without hats count as valid.
        if (TimerInSeconds < 0) check.Error("TimerInSeconds", "must not be below 0");
        if (HatsAmount < 0) check.Error("HatsAmount", "must not be below 0");
    }

    ENGINE_JSON_FIELDS(LimitedOfferSettings, IsAvailableInEditor, AvailableFromLevel, TimerInSeconds, PopupHideDelay,
                       GemsRewardsMultiplier, MonsterIndex, HatsAmount, RewardsFormatter, RewardsRoundingRule, SkinType,
                       SkinRarity)
};
REFLECT_TYPE(LimitedOfferSettings);

} // namespace Game
