#pragma once

#include "engine/curves/AnimationCurve.h"
#include "engine/reflect/Reflect.h"
#include "framework/animation/Easing.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The chest and gun gates: their pulse, and the gems a chest gate spreads and flies to the counter.
class ChestGatesSettings {
public:
    using EasingType = Corvane::Animation::DataTypes::EasingType;

    float HideDuration = 0.0f;
    float PulseDuration = 0.0f;
    Engine::AnimationCurve PulseCurve;
    float GemsSpreadDelay = 0.0f;
    float GemsSpreadDistance = 0.0f;
    float GemsSpreadDuration = 0.0f;
    EasingType GemsSpreadEasing = EasingType::Linear;
    float GemsFlyingDelay = 0.0f;
    float GemsFlyingTime = 0.0f;
    float GemsFlyingStep = 0.0f;
    EasingType GemsFlyingEasing = EasingType::Linear;

    ENGINE_JSON_FIELDS(ChestGatesSettings, HideDuration, PulseDuration, PulseCurve, GemsSpreadDelay, GemsSpreadDistance,
                       GemsSpreadDuration, GemsSpreadEasing, GemsFlyingDelay, GemsFlyingTime, GemsFlyingStep,
                       GemsFlyingEasing)
};
REFLECT_TYPE(ChestGatesSettings);

} // namespace Game
