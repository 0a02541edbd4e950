/*
 * Gathers the tuning values of the hero, from running and steering to impacts, revive and
 * animation fades. Most are plain public fields; the two animation lists are private and reach
 * callers through read-only accessors. Validate guards only the two speeds without which the hero
 * could not move.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "game/shell/data/AnimationData.h"
#include "game/shell/data/LevelEnums.h"
#include "game/shell/settings/gameplay/AnimationDataJson.h"

#include <vector>
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The hero: running, steering, impacts, revive and its animations.
class HeroSettings {
public:
    Engine::Vector3 FightPosition{0.0f};
    Engine::Vector3 BossFightPosition{0.0f};
    // Fields that default to 0 here are not covered by Validate, so a value left unset passes the
    // load check without a message.
    float FastFightingDistance = 0.0f;
    float SwipeSpeedX = 0.0f;
    float MaxMoveOffsetX = 0.0f;
    // Distance per fixed step (no time factor): 0.15 runs 9 units/s at 60 steps a second.
    float RunningSpeedZ = 0.15f;
    // The largest lateral change per second.
    float RunningSpeedX = 12.0f;
    // Separate from RunningSpeedX, which caps the sideways change per second: at its default of 12
    // and 60 steps a second, that is at most 0.2 units a step.
    float RunningLerpX = 0.0f;
    float KeyboardRunningSpeed = 0.0f;
    float GymArenaWinAccelerationDuration = 0.0f;
    float RotationOffsetX = 0.0f;
    float MaxRotationY = 0.0f;
    float RotationLerpSpeed = 0.0f;
    float RotationTime = 0.25f;
    float ImpactDistance = 0.0f;
    float ImpactDuration = 0.0f;
    float ImpactEffectDuration = 0.0f;
    Engine::AnimationCurve ImpactEffectCurve;
    float ReviveAccelerationDelay = 0.25f;
    float ReviveAccelerationDuration = 1.0f;
    float UpgradeEffectScale = 0.9f;
    float ReviveEffectScale = 1.25f;
    float DefaultAnimationFade = 0.0f;

    // FightPosition whatever the level type.
    Engine::Vector3 GetFightPosition(LevelType type) const {
        // Marks the parameter as used, which keeps the compiler from warning while callers still
        // pass a level type.
        static_cast<void>(type);
        return FightPosition;
    }
    // A reference to the member, not a copy: it is valid only as long as these settings live.
    const std::vector<AnimationData>& Animations() const { return _animations; }
    // The hero must move: a run or steering speed of 0 or less would leave him standing.
    void Validate(Settings::SettingsCheck& check) const {
        // Written as a negated comparison so that NaN is rejected as well as 0 and negative
        // speeds; a plain "<= 0" test would let NaN through.
        if (!(RunningSpeedZ > 0.0f)) check.Error("RunningSpeedZ", "must be above 0 (distance per fixed step)");
        if (!(RunningSpeedX > 0.0f)) check.Error("RunningSpeedX", "must be above 0 (lateral units per second)");
    }
    const std::vector<AnimationFadeData>& Transitions() const { return _transitions; }

    // The private _animations and _transitions are listed too, as this class offers no setter for
    // them.
    ENGINE_JSON_FIELDS(HeroSettings, FightPosition, BossFightPosition, FastFightingDistance, SwipeSpeedX, MaxMoveOffsetX,
                       RunningSpeedZ, RunningSpeedX, RunningLerpX, KeyboardRunningSpeed, GymArenaWinAccelerationDuration,
                       RotationOffsetX, MaxRotationY, RotationLerpSpeed, RotationTime, ImpactDistance, ImpactDuration,
                       ImpactEffectDuration, ImpactEffectCurve, ReviveAccelerationDelay, ReviveAccelerationDuration,
                       UpgradeEffectScale, ReviveEffectScale, DefaultAnimationFade, _animations, _transitions)

private:
    // Both lists start empty, and neither is checked by Validate.
    std::vector<AnimationData> _animations;
    std::vector<AnimationFadeData> _transitions;
};
REFLECT_TYPE(HeroSettings);

} // namespace Game
