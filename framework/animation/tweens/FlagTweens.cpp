/*
 * Turns a running time into an on/off switch: the base class reduces the time to a ratio, and the
 * subclasses pass the resulting flag to a scene object or a canvas group.
 */
#include "framework/animation/tweens/FlagTweens.h"

namespace Corvane::Animation {

namespace Detail {

void TweenFlagBase::UpdateTime(float time) {
    // A duration of 0 takes the second branch at time 0, so nothing is divided by zero. With
    // duration 2 and target true, time 1 gives 0.5 and clears the flag; time 2 gives 1 and sets
    // it.
    const float normalized = time < _duration ? time / _duration : 1.0f;
    if (normalized == _normalizedTime) return;
    _normalizedTime = normalized;
    SetFlag((normalized == 1.0f) == _targetValue);
}

} // namespace Detail

void TweenActive::SetFlag(bool value) {
    if (Engine::GameObject* object = _sceneObject.Get()) object->SetActive(value);
}

Engine::GameObject* TweenCanvasInteractable::GetSceneObject() const {
    Engine::CanvasGroup* group = _canvasGroup.Get();
    return group ? &group->GetGameObject() : nullptr;
}

void TweenCanvasInteractable::SetFlag(bool value) {
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->Interactable = value;
        group->BlocksRaycasts = value;
    }
}

} // namespace Corvane::Animation
