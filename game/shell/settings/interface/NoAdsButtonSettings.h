#pragma once

#include "engine/reflect/Reflect.h"

#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The no-ads button of the HUD.
class NoAdsButtonSettings {
public:
    int AvailableFromLevel = 2;
    float ShakeSpeed = 0.0f;
    float ShakeAmplitude = 0.0f;

    ENGINE_JSON_FIELDS(NoAdsButtonSettings, AvailableFromLevel, ShakeSpeed, ShakeAmplitude)
};
REFLECT_TYPE(NoAdsButtonSettings);

} // namespace Game
