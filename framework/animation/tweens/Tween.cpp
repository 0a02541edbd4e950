#include "framework/animation/tweens/Tween.h"

#include "engine/routines/Waits.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

#include <utility>

namespace Corvane::Animation::Base {

void Tween::RewindToStart() { UpdateTime(0.0f); }

void Tween::RewindToEnd() { UpdateTime(GetDuration()); }

// The routine may run on another host than the tween (a view plays its popup's tweens), so the tween
// is held by a handle and checked after every wait.
Engine::Routine Tween::AnimationCoroutine(std::function<void()> onComplete) {
    return PlayForward(0.0f, true, std::move(onComplete));
}

Engine::Routine Tween::AnimationCoroutineFrom(float startTime, std::function<void()> onComplete) {
    return PlayForward(startTime, false, std::move(onComplete));
}

// One forward play for both entries: a play from the start applies time 0 once more before its first
// step (its documented order); a play resumed part-way starts straight at the pose it resumes.
Engine::Routine Tween::PlayForward(float startTime, bool applyStartFirst, std::function<void()> onComplete) {
    const Engine::Handle<Tween> self(this);
    OnStartPlaying();
    const float duration = GetDuration();
    float time = startTime < 0.0f ? 0.0f : (startTime > duration ? duration : startTime);
    if (applyStartFirst) UpdateTime(time);
    for (;;) {
        if (time > duration) time = duration;
        UpdateTime(time);
        if (time == duration) {
            if (onComplete) onComplete();
            co_return;
        }
        time += Engine::Time::UnscaledDeltaTime();
        co_await Engine::NextFrame();
        if (!self.IsAlive()) co_return;
    }
}

Engine::Routine Tween::ReversedAnimationCoroutine(std::function<void()> onComplete) {
    const Engine::Handle<Tween> self(this);
    OnStartPlaying();
    float time = GetDuration();
    UpdateTime(GetDuration());
    for (;;) {
        if (time < 0.0f) time = 0.0f;
        UpdateTime(time);
        if (time == 0.0f) {
            if (onComplete) onComplete();
            co_return;
        }
        time -= Engine::Time::UnscaledDeltaTime();
        co_await Engine::NextFrame();
        if (!self.IsAlive()) co_return;
    }
}

} // namespace Corvane::Animation::Base
