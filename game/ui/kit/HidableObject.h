#pragma once

#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/animation/tweens/Tween.h"

namespace Engine {
class Camera;
class CanvasGroup;
} // namespace Engine

namespace Game {

// The show/hide base of every HUD widget and popup view: an optional show tween, hide tween
// (without one the show tween plays backwards), show delay, and a canvas group that blocks
// input while the view animates. At most one show or hide routine runs at a time.
//
// States: hidden (object inactive), showing, shown, hiding, hidden again. A show while showing
// or shown does nothing; a hide while showing turns round at once. A show while hiding stops
// the hide and plays the show from the pose the hide had reached, so the view ends shown
// whenever IsVisible says so.
class HidableObject : public Engine::Behaviour<HidableObject> {
public:
    using Tween = Corvane::Animation::Base::Tween;

    // Set when the view is built (the editor's fields).
    Engine::Handle<Engine::CanvasGroup> _canvasGroup;
    float _showDelay = 0.0f;
    Engine::Handle<Tween> _showTween;
    Engine::Handle<Tween> _hideTween;

    HidableObject() = default;
    HidableObject(const HidableObject& other);

    // The visibility the controllers last asked for (SetVisibility, a show); hides leave it.
    bool IsVisible = false;
    bool IsInteractable = false;

    // PlayShowAnimation for true, PlayHideAnimation for false, then IsVisible = value.
    void SetVisibility(bool value);
    void PlayShowAnimation();
    void PlayHideAnimation();
    void ShowImmediately();
    void HideImmediately();
    // For callers that wait for the end; the tween runs nested in the caller's routine.
    Engine::Routine ShowCoroutine();
    Engine::Routine HideCoroutine();

    void SetInteractable(bool value);
    void SetAlpha(float value);

    bool IsShowing() const;
    bool IsHiding() const;

    // True when a view that plays its show or hide (and so takes no input yet) covers the screen
    // point with the area it has when shown (its rectangle at its place, whatever scale its pop
    // has reached), and holds a button (a tappable graphic whose press goes to a handler inside
    // the view). Catch-all targets below such a view (the canvas's tap zone) leave that press
    // alone: what the player aimed at is the button.
    static bool SettlingViewCovers(const Engine::Vector2& screenPoint, const Engine::Camera* camera);

    void OnCloned(const Engine::CloneMap& map) override;

private:
    enum class Running { None, Show, Hide };

    bool HasUsableShowTween() const;
    bool HasUsableHideTween() const;
    void StopRecorded();
    // The show tween's routine; starts from `startTime` of the show tween (a turned-round hide)
    // and then skips the delay.
    Engine::Routine ShowTweenRoutine(bool recorded, float startTime, bool withDelay);
    Engine::Routine HideTweenRoutine(bool recorded);
    // How far the running hide has come, 0..1.
    float HideProgress() const;

    Engine::RoutineHandle _routine;
    Running _running = Running::None;
    double _hideStartedAt = 0.0;
    float _hideDuration = 0.0f;
};

} // namespace Game
