/*
 * Gathers the power bar's tuning numbers: a step for increases, a speed for decreases and two
 * timings, all zero until read.
 */
#pragma once

#include "engine/reflect/Reflect.h"

#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The power bar of the HUD.
class PowerBarSettings {
public:
    float IncreaseStep = 0.0f;
    float DecreaseSpeed = 0.0f;
    float ChargeDuration = 0.0f;
    float HideDelay = 0.0f;

    ENGINE_JSON_FIELDS(PowerBarSettings, IncreaseStep, DecreaseSpeed, ChargeDuration, HideDelay)
};
REFLECT_TYPE(PowerBarSettings);

} // namespace Game
