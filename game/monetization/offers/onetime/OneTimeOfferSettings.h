#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/SettingsReader.h"

#include <cstdint>
#include <string>

namespace Game {

// The one-time offer: a hat for a rewarded video, at most once per cooldown. Every value comes
// from settings/OneTimeOfferSettings.json; the members' initial values only keep a missing file
// harmless (switched off).
class OneTimeOfferSettings {
public:
    bool IsEnabled = false;
    // The iteration a fresh profile starts from (which not-owned hat comes first).
    int FirstIterationIndex = 0;
    // The player's level number (0-based) from which the offer may show.
    int AvailableFromLevel = 0;
    // Whole seconds between two offers.
    int64_t CooldownSeconds = 0;

    void Validate(Settings::SettingsCheck& check) const {
        if (CooldownSeconds < 0) check.Error("CooldownSeconds", "a duration must not be negative, got " + std::to_string(CooldownSeconds));
        if (FirstIterationIndex < 0) check.Error("FirstIterationIndex", "must not be negative");
    }

    ENGINE_JSON_FIELDS(OneTimeOfferSettings, IsEnabled, FirstIterationIndex, AvailableFromLevel, CooldownSeconds)
};
REFLECT_TYPE(OneTimeOfferSettings);

} // namespace Game
