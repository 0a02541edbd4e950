/*
 * Holds the numbers behind the upgrade price and the win multipliers, and derives the top
 * multiplier and the length of the scale from them. The derived values are computed on each call,
 * so a changed field shows at once. Validate belongs after reading, since a default-constructed
 * object does not pass it.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/formatters/LongFormatter.h"
#include "framework/formatters/LongRoundingRule.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The power upgrade's price curve and the win multiplier's steps.
class UpgradesSettings {
public:
    int MinLevelForAds = 3;
    Corvane::Formatters::LongFormatter PriceFormatter;
    Corvane::Formatters::LongRoundingRule RoundRule;
    float PowerPriceBase = 0.0f;
    // Counts the lowest multiplier too, so the scale spans one step fewer than this.
    int TotalMultipliers = 0;
    float MinBaseMultiplier = 0.0f;
    float MultiplierStep = 0.0f;
    int MinLevelForHand = 3;
    int MinCounterForHand = 0;
    float HandMaxOffset = 0.0f;
    float HandMovingSpeed = 0.0f;

    // MinBaseMultiplier + MultiplierStep × (TotalMultipliers − 1).
    float MaxBaseMultiplier() const;
    // MultiplierStep × (TotalMultipliers − 1).
    float MultipliersLength() const;

    void Validate(Settings::SettingsCheck& check) const;

    ENGINE_JSON_FIELDS(UpgradesSettings, MinLevelForAds, PriceFormatter, RoundRule, PowerPriceBase, TotalMultipliers,
                       MinBaseMultiplier, MultiplierStep, MinLevelForHand, MinCounterForHand, HandMaxOffset,
                       HandMovingSpeed)
};
REFLECT_TYPE(UpgradesSettings);

} // namespace Game
