#pragma once

#include "engine/curves/AnimationCurve.h"
#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The counters of the gates that charge up as monsters pass.
class ChargeableGatesSettings {
public:
    float CounterPulseDuration = 0.25f;
    float CounterHideDuration = 0.5f;
    Engine::AnimationCurve CounterPulseCurve;

    ENGINE_JSON_FIELDS(ChargeableGatesSettings, CounterPulseDuration, CounterHideDuration, CounterPulseCurve)
};
REFLECT_TYPE(ChargeableGatesSettings);

} // namespace Game
