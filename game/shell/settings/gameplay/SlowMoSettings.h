/*
 * Nests one slow-motion preset, read from JSON as part of the settings object, so another preset
 * would need only one more member and its name in the field list.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

struct SlowMoPreset {
    bool IsPhysicsScaled = false;
    float Delay = 0.0f;
    float TimeScale = 0.0f;
    float FadeInTime = 0.0f;
    float FadeOutTime = 0.0f;
    float IdleTime = 0.0f;

    ENGINE_JSON_FIELDS(SlowMoPreset, IsPhysicsScaled, Delay, TimeScale, FadeInTime, FadeOutTime, IdleTime)
};

// The slow motion at the multiplier walls.
class SlowMoSettings {
public:
    SlowMoPreset WallPreset;

    ENGINE_JSON_FIELDS(SlowMoSettings, WallPreset)
};
REFLECT_TYPE(SlowMoSettings);

} // namespace Game
