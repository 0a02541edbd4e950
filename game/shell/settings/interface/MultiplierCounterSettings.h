/*
 * Sets the speed of the counter's rays and the length and curve of its pulse, read from JSON with
 * no checks of its own.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/curves/AnimationCurve.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The multiplier counter of the HUD.
class MultiplierCounterSettings {
public:
    float RaysSpeed = 0.0f;
    float PulseDuration = 0.0f;
    Engine::AnimationCurve PulseCurve;

    ENGINE_JSON_FIELDS(MultiplierCounterSettings, RaysSpeed, PulseDuration, PulseCurve)
};
REFLECT_TYPE(MultiplierCounterSettings);

} // namespace Game
