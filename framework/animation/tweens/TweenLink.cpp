/*
 * Forwards play start, time and scene object to a linked tween, shifting its clock by the two
 * delays; without a live link, the duration is just those delays.
 */
#include "framework/animation/tweens/TweenLink.h"

namespace Corvane::Animation::Base {

void TweenLink::OnStartPlaying() {
    if (Tween* tween = _tween.Get()) StartPlaying(*tween);
}

void TweenLink::UpdateTime(float time) {
    Tween* tween = _tween.Get();
    if (!tween) return;
    const float start = _delay + GroupDelay;
    // With delays of 0.5 and 0.25, time 1.0 becomes 0.25.
    tween->UpdateTime(time >= start ? time - start : 0.0f);
}

float TweenLink::GetDuration() {
    Tween* tween = _tween.Get();
    return GroupDelay + _delay + (tween ? tween->GetDuration() : 0.0f);
}

Engine::GameObject* TweenLink::GetSceneObject() const {
    Tween* tween = _tween.Get();
    return tween ? tween->GetSceneObject() : nullptr;
}

} // namespace Corvane::Animation::Base
