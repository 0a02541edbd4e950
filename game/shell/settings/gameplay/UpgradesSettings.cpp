/*
 * Derives the multiplier scale from its lowest value, step and count, and reports field values
 * that would break it or the power price.
 */
#include "game/shell/settings/gameplay/UpgradesSettings.h"

namespace Game {

float UpgradesSettings::MaxBaseMultiplier() const {
    // A lowest value of 1, a step of 0.5 and 5 multipliers give 1 + 0.5 × 4 = 3.
    return MinBaseMultiplier + MultiplierStep * static_cast<float>(TotalMultipliers - 1);
}

float UpgradesSettings::MultipliersLength() const { return MultiplierStep * static_cast<float>(TotalMultipliers - 1); }

void UpgradesSettings::Validate(Settings::SettingsCheck& check) const {
    // The multiplier service divides by the step to find a multiplier's place.
    if (!(MultiplierStep > 0.0f)) check.Error("MultiplierStep", "must be above 0");
    // A count of 0 would make the scale −1 steps long.
    if (TotalMultipliers < 1) check.Error("TotalMultipliers", "must be at least 1");
    // The negated comparison also reports NaN, which a test for <= 0 would let through.
    if (!(PowerPriceBase > 0.0f)) check.Error("PowerPriceBase", "must be above 0 (the power price grows from it)");
}

} // namespace Game
