/*
 * Describes the count, spread and flight of the reward particles, and derives the delay of the
 * balance update from the flight timing.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/animation/Easing.h"
#include "framework/datatypes/FloatRange.h"
#include "game/shell/settings/loading/ContentRef.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The gems that fly from a reward to the balance.
class RewardsAnimationSettings {
public:
    using EasingType = Corvane::Animation::DataTypes::EasingType;

    TemplateRef GemParticlePrefab; // RewardParticleView
    int ParticlesAmount = 0;
    // With a delay of 0.5 and a step of 0.1, UpdateBalanceDelay gives 0.6. FlyingTime has no part
    // in that sum, so a longer flight does not move the update.
    float FlyingDelay = 0.0f;
    float FlyingTime = 0.0f;
    float FlyingStep = 0.0f;
    Corvane::DataTypes::FloatRange SpreadDurationRange;
    Corvane::DataTypes::FloatRange SpreadDistanceRange;
    // Both easings are Linear until the settings name another.
    EasingType SpreadEasing = EasingType::Linear;
    EasingType FlyingEasing = EasingType::Linear;

    // FlyingDelay + FlyingStep.
    float UpdateBalanceDelay() const { return FlyingDelay + FlyingStep; }

    ENGINE_JSON_FIELDS(RewardsAnimationSettings, GemParticlePrefab, ParticlesAmount, FlyingDelay, FlyingTime, FlyingStep,
                       SpreadDurationRange, SpreadDistanceRange, SpreadEasing, FlyingEasing)
};
REFLECT_TYPE(RewardsAnimationSettings);

} // namespace Game
