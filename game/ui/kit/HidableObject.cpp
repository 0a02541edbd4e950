/*
 * Shows and hides a view by switching its object active or inactive and playing tweens in
 * coroutines. The Play methods start a routine on this component and record its handle in _routine
 * and its direction in _running; the Coroutine methods run the same tween routines nested in the
 * caller's and record nothing. IsShowing, IsHiding and the turn from hide to show therefore see
 * recorded runs only. A show activates the object before its tween starts, and a hide deactivates
 * it after its tween has ended.
 */
#include "game/ui/kit/HidableObject.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Game {

// The routine handle, the direction and the hide's timing are left at their defaults, so a copy
// made in mid-animation does not take the original's routine for its own.
HidableObject::HidableObject(const HidableObject& other)
    : Behaviour(other), _canvasGroup(other._canvasGroup), _showDelay(other._showDelay), _showTween(other._showTween),
      _hideTween(other._hideTween), IsVisible(other.IsVisible), IsInteractable(other.IsInteractable) {}

void HidableObject::OnCloned(const Engine::CloneMap& map) {
    _canvasGroup = map.Remap(_canvasGroup);
    _showTween = map.Remap(_showTween);
    _hideTween = map.Remap(_hideTween);
}

bool HidableObject::HasUsableShowTween() const { return _showTween && GetGameObject().ActiveInHierarchy(); }

bool HidableObject::HasUsableHideTween() const {
    return (_hideTween || _showTween) && GetGameObject().ActiveInHierarchy();
}

// Both tests are needed: a routine that ends without reaching its last lines leaves _running set,
// and the handle then tells that nothing plays.
bool HidableObject::IsShowing() const { return _running == Running::Show && _routine.IsRunning(); }

bool HidableObject::IsHiding() const { return _running == Running::Hide && _routine.IsRunning(); }

void HidableObject::StopRecorded() {
    if (_routine.IsRunning()) StopCoroutine(_routine);
    _routine = {};
    _running = Running::None;
}

void HidableObject::SetVisibility(bool value) {
    if (value) PlayShowAnimation();
    else PlayHideAnimation();
    IsVisible = value;
}

void HidableObject::PlayShowAnimation() {
    Engine::GameObject& object = GetGameObject();
    if (object.ActiveSelf()) {
        if (!IsHiding()) return;
        // Turn round: the show plays on from the pose the hide reached.
        float progress = HideProgress();
        IsVisible = true;
        if (!_showTween || !object.ActiveInHierarchy()) {
            ShowImmediately();
            return;
        }
        StopRecorded();
        // Mirrors the hide's progress onto the show's time line: a hide 0.25 of the way leaves the
        // view three quarters shown, so a 0.4 s show tween starts at 0.3 s.
        float startTime = (1.0f - progress) * _showTween->GetDuration();
        _running = Running::Show;
        _routine = StartCoroutine(ShowTweenRoutine(true, startTime, false));
        return;
    }
    IsVisible = true;
    // Activation comes before the tween check, because that check asks for an object active in the
    // hierarchy. Under an inactive parent it still fails, and the view takes its shown state at
    // once.
    object.SetActive(true);
    if (!HasUsableShowTween()) {
        ShowImmediately();
        return;
    }
    StopRecorded();
    // Set before the start, since the routine's first step runs inside StartCoroutine and may
    // already put it back to None.
    _running = Running::Show;
    Engine::RoutineHandle handle = StartCoroutine(ShowTweenRoutine(true, 0.0f, true));
    // A tween that ended inside the first step has already cleared the record.
    if (_running == Running::Show) _routine = handle;
}

void HidableObject::PlayHideAnimation() {
    if (!HasUsableHideTween()) {
        HideImmediately();
        return;
    }
    StopRecorded();
    _running = Running::Hide;
    Engine::RoutineHandle handle = StartCoroutine(HideTweenRoutine(true));
    if (_running == Running::Hide) _routine = handle;
}

void HidableObject::ShowImmediately() {
    IsVisible = true;
    GetGameObject().SetActive(true);
    // The running routine is stopped before the rewind, so no later step of it can write over the
    // end pose.
    StopRecorded();
    if (_showTween) _showTween->RewindToEnd();
    SetInteractable(true);
    SetAlpha(1.0f);
}

// Rewinds the hide tween only; a view that has just a show tween keeps the pose it was in.
void HidableObject::HideImmediately() {
    StopRecorded();
    if (_hideTween) _hideTween->RewindToEnd();
    GetGameObject().SetActive(false);
}

Engine::Routine HidableObject::ShowCoroutine() {
    Engine::GameObject& object = GetGameObject();
    // An object that is already active ends the routine at once, without touching IsVisible.
    if (object.ActiveSelf()) co_return;
    IsVisible = true;
    object.SetActive(true);
    if (HasUsableShowTween()) {
        StopRecorded();
        Engine::Routine nested = ShowTweenRoutine(false, 0.0f, true);
        co_await std::move(nested);
    } else {
        ShowImmediately();
    }
}

Engine::Routine HidableObject::HideCoroutine() {
    if (HasUsableHideTween()) {
        StopRecorded();
        Engine::Routine nested = HideTweenRoutine(false);
        co_await std::move(nested);
    } else {
        HideImmediately();
    }
}

Engine::Routine HidableObject::ShowTweenRoutine(bool recorded, float startTime, bool withDelay) {
    SetInteractable(false);
    if (withDelay && _showDelay > 0.0f) {
        // The object is active during the delay, so the tween is put at its start first; otherwise
        // the view would wait in whatever pose it had.
        _showTween->RewindToStart();
        Engine::WaitForSeconds delay(_showDelay);
        co_await delay;
    }
    // Resolved after the delay, so a tween that has gone by then is skipped and the view still
    // becomes interactable.
    if (Tween* tween = _showTween.Get()) {
        Engine::Routine play = tween->AnimationCoroutineFrom(startTime);
        co_await std::move(play);
    }
    SetInteractable(true);
    // A nested run leaves these fields alone, as they never described it.
    if (recorded) {
        _routine = {};
        _running = Running::None;
    }
}

Engine::Routine HidableObject::HideTweenRoutine(bool recorded) {
    SetInteractable(false);
    // HideProgress measures from this moment in unscaled time, so the progress does not depend on
    // the time scale.
    _hideStartedAt = Engine::Time::UnscaledTimeAsDouble();
    if (Tween* hide = _hideTween.Get()) {
        _hideDuration = hide->GetDuration();
        Engine::Routine play = hide->AnimationCoroutine();
        co_await std::move(play);
    } else if (Tween* show = _showTween.Get()) {
        _hideDuration = show->GetDuration();
        Engine::Routine play = show->ReversedAnimationCoroutine();
        co_await std::move(play);
    }
    // Cleared before the object goes inactive, so whatever the deactivation sets off already finds
    // IsHiding false.
    if (recorded) {
        _routine = {};
        _running = Running::None;
    }
    GetGameObject().SetActive(false);
}

float HidableObject::HideProgress() const {
    // A hide without length counts as complete, which also avoids the division by zero; a show
    // turned round from it starts at time 0. Otherwise 0.1 s into a 0.4 s hide gives 0.25, and the
    // clamp covers a frame that comes after the end.
    if (_hideDuration <= 0.0f) return 1.0f;
    double elapsed = Engine::Time::UnscaledTimeAsDouble() - _hideStartedAt;
    return std::clamp(static_cast<float>(elapsed / _hideDuration), 0.0f, 1.0f);
}

namespace {

// Its rectangle at its place in the parent, without its own scale and turn (what a pop animates).
bool ShownAreaContains(const Engine::RectTransform& rect, const Engine::Vector2& screenPoint, const Engine::Camera* camera) {
    const Engine::RectTransform* parent = rect.ParentRect();
    if (!parent) return false;
    Engine::Vector2 inParent;
    if (!Engine::RectTransform::ScreenPointToLocalPointInRectangle(*parent, screenPoint, camera, inParent)) return false;
    // Subtracting the place in the parent's space leaves scale and turn out: a point at (130, 40)
    // with the view at (100, 50) is tested as (30, -10). The view's own space would stretch the
    // point by the scale the pop has reached.
    const Engine::Vector3& place = rect.GetTransform().LocalPosition();
    return rect.Rect().Contains(Engine::Vector2(inParent.x - place.x, inParent.y - place.y));
}

// A press target of the view itself: a graphic that takes the pointer and whose press or click
// goes to a handler inside the view (a button), not a caption or a picture the press passes by.
bool HoldsAButton(const Engine::GameObject& object) {
    bool found = false;
    const Engine::Transform& root = object.GetTransform();
    object.ForEachComponentInChildren<Engine::Graphic>(false, [&found, &root](Engine::Graphic& graphic) {
        if (found || !graphic.RaycastTarget || !graphic.IsActiveAndEnabled()) return;
        Engine::GameObject* hit = &graphic.GetGameObject();
        for (Engine::GameObject* handler : {Engine::EventSystem::GetEventHandler<Engine::IPointerDownHandler>(hit),
                                            Engine::EventSystem::GetEventHandler<Engine::IPointerClickHandler>(hit)}) {
            // The handler found for a graphic may sit on an object above the view, so only one
            // under the root counts.
            if (handler && handler->GetTransform().IsChildOf(root)) found = true;
        }
    });
    return found;
}

} // namespace

bool HidableObject::SettlingViewCovers(const Engine::Vector2& screenPoint, const Engine::Camera* camera) {
    for (HidableObject* view : Engine::GameObject::FindObjectsOfType<HidableObject>()) {
        if (!view->IsActiveAndEnabled() || !(view->IsShowing() || view->IsHiding())) continue;
        const Engine::GameObject& object = view->GetGameObject();
        const auto* rect = object.GetComponent<Engine::RectTransform>();
        if (!rect || !ShownAreaContains(*rect, screenPoint, camera)) continue;
        // The walk through the children comes last, so it runs only for views that are animating
        // and cover the point.
        if (HoldsAButton(object)) return true;
    }
    return false;
}

// The flag is kept even without a canvas group, so IsInteractable can still be read.
void HidableObject::SetInteractable(bool value) {
    IsInteractable = value;
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->Interactable = value;
        group->BlocksRaycasts = value;
    }
}

void HidableObject::SetAlpha(float value) {
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) group->Alpha = value;
}

} // namespace Game
