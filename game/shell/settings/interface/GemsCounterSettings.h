/*
 * Pairs the duration and curve of the icon pulse with the duration of a balance change and the
 * formatter for the balance, all filled from JSON.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/curves/AnimationCurve.h"
#include "framework/formatters/LongFormatter.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The gems balance of the HUD.
class GemsCounterSettings {
public:
    float ChangeDuration = 0.0f;
    float IconPulseDuration = 0.0f;
    Engine::AnimationCurve IconPulseCurve;
    Corvane::Formatters::LongFormatter BalanceFormatter;

    ENGINE_JSON_FIELDS(GemsCounterSettings, ChangeDuration, IconPulseDuration, IconPulseCurve, BalanceFormatter)
};
REFLECT_TYPE(GemsCounterSettings);

} // namespace Game
