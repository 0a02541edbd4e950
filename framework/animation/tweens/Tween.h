#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <functional>

namespace Engine {
class GameObject;
}

namespace Corvane::Animation::Base {

// A scene component that animates one property of one target over a time span. It keeps no clock
// of its own: what it shows follows from the time handed to UpdateTime, so rewinding, reversing and
// grouping are the same operation. Views play tweens as frame routines (forwards or backwards, on
// unscaled time, so they keep moving while the game is paused) or jump to their first or last frame.
class Tween : public Engine::Component {
public:
    // Extra delay written by a parent group at the start of each play-through.
    float GroupDelay = 0.0f;

    // Applies the state `time` seconds after the start.
    virtual void UpdateTime(float time) = 0;
    // Total length in seconds.
    virtual float GetDuration() = 0;
    // The object the tween animates (null when its target is missing).
    virtual Engine::GameObject* GetSceneObject() const = 0;

    void RewindToStart();
    void RewindToEnd();

    // Plays forwards: time 0 is applied at once, then the time grows by the unscaled frame delta each
    // frame; the final UpdateTime(duration) and onComplete fall in the same frame, so a tween of
    // duration 0 completes inside the call that starts the routine. The routine ends quietly, without
    // onComplete, when the tween component is destroyed while it plays.
    Engine::Routine AnimationCoroutine(std::function<void()> onComplete = {});
    // Plays forwards from `startTime` (clamped into 0..duration) the same way: a view that turns
    // round half-way through its hide shows again from the pose it had reached.
    Engine::Routine AnimationCoroutineFrom(float startTime, std::function<void()> onComplete = {});
    // Plays backwards from the end to time 0 the same way.
    Engine::Routine ReversedAnimationCoroutine(std::function<void()> onComplete = {});

private:
    Engine::Routine PlayForward(float startTime, bool applyStartFirst, std::function<void()> onComplete);

protected:
    Tween() = default;
    Tween(const Tween&) = default;

    // Called when a play-through starts.
    virtual void OnStartPlaying() {}
    // Lets groups and links start the play-through of the tweens they drive.
    static void StartPlaying(Tween& tween) { tween.OnStartPlaying(); }
};

} // namespace Corvane::Animation::Base
