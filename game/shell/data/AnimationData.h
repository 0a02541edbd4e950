#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/json/Json.h"
#include "game/shell/data/AnimationEnums.h"

#include <memory>
#include <utility>

namespace Game {

// A clip played for an animation trigger at a speed.
class AnimationData {
public:
    AnimationData() = default;
    AnimationData(AnimationTrigger trigger, std::shared_ptr<Engine::AnimationClip> clip, float speed)
        : Trigger(trigger), AnimationClip(std::move(clip)), Speed(speed) {}

    AnimationTrigger Trigger = AnimationTrigger::Unknown;
    std::shared_ptr<Engine::AnimationClip> AnimationClip;
    float Speed = 0.0f;
};

// A cross-fade between two triggers; ToBothSides makes it apply in either direction.
class AnimationFadeData {
public:
    AnimationTrigger FirstTrigger = AnimationTrigger::Unknown;
    AnimationTrigger SecondTrigger = AnimationTrigger::Unknown;
    float FadeDuration = 0.0f;
    bool ToBothSides = false;

    ENGINE_JSON_FIELDS(AnimationFadeData, FirstTrigger, SecondTrigger, FadeDuration, ToBothSides)
};

} // namespace Game
