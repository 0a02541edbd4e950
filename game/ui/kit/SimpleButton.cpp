/*
 * Turns pointer events into signals, picks the background sprite from the enabled and selected
 * flags, and runs the press zoom. The setters initialise, store their flag and go through
 * UpdateState. Press and release share _isPressed, which the zoom routine watches to know when to
 * grow back.
 */
#include "game/ui/kit/SimpleButton.h"

#include "engine/routines/Waits.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "framework/animation/Tweener.h"

namespace Game {

void SimpleButton::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    _isEnabled = true;
    if (_enableStates) {
        Engine::Image* background = _background.Get();
        // The active sprite is settled first, because the other two fall back to it.
        if (!_activeSprite && background) _activeSprite = background->GetSprite();
        if (!_selectedSprite) _selectedSprite = _activeSprite;
        if (!_disabledSprite) _disabledSprite = _activeSprite;
    }
}

void SimpleButton::Start() {
    Initialize();
    UpdateState();
}

void SimpleButton::SetEnabled(bool value) {
    // Initialise first, so the flag given here is the one that lasts.
    Initialize();
    _isEnabled = value;
    UpdateState();
}

void SimpleButton::SetSelected(bool value) {
    Initialize();
    _isSelected = value;
    UpdateState();
}

void SimpleButton::UpdateState() {
    Initialize();
    Engine::Image* background = _background.Get();
    if (!background) return;
    // Disabled wins over selected, so a button that is both shows the disabled sprite.
    if (!_isEnabled) background->SetSprite(_disabledSprite);
    else if (_isSelected) background->SetSprite(_selectedSprite);
    else background->SetSprite(_activeSprite);
}

void SimpleButton::OnPointerDown(Engine::PointerEventData&) {
    if (!_isEnabled || !IsInteractable) return;
    _isPressed = true;
    _pressed.Invoke();
    if (_enableAnimation) {
        if (_zoom.IsRunning()) StopCoroutine(_zoom);
        _zoom = StartCoroutine(PressZoomRoutine());
    }
}

void SimpleButton::OnPointerUp(Engine::PointerEventData& eventData) {
    bool click = _isEnabled && !eventData.Dragging && IsInteractable;
    // Cleared before the click fires and even when no click follows, so handlers find the button
    // released and the zoom always lets go.
    _isPressed = false;
    if (click) _clicked.Invoke();
}

Engine::Routine SimpleButton::PressZoomRoutine() {
    Engine::Handle<SimpleButton> self(this);
    // Starts from the present scale, so a press during the growing back, say at 0.95, shrinks from
    // there without a jump.
    float from = GetTransform().LocalScale().x;
    Engine::Routine down = Corvane::Animation::Tweener::TweenValueUnscaled(
        from, _zoomScale, _zoomDuration, [self](float value) {
            if (SimpleButton* button = self.Get()) button->SetUniformScale(value);
        });
    co_await std::move(down);
    // A release during the shrink ends this wait at once, so a quick tap still plays the whole
    // dip.
    Engine::WaitWhile held([self] { return self && self->_isPressed; });
    co_await held;
    Engine::Routine up = Corvane::Animation::Tweener::TweenValueUnscaled(
        _zoomScale, 1.0f, _zoomDuration, [self](float value) {
            if (SimpleButton* button = self.Get()) button->SetUniformScale(value);
        });
    co_await std::move(up);
    _zoom = {};
}

void SimpleButton::SetUniformScale(float scale) { GetTransform().SetLocalScale(Engine::Vector3(scale, scale, scale)); }

void SimpleButton::OnEnable() { OnEnableHook(); }

void SimpleButton::OnEnableHook() { _showed.Invoke(); }

void SimpleButton::OnDisable() {
    // This cuts the zoom off midway, so scale and pressed state are put back by hand; otherwise
    // the button could come back shrunk.
    StopAllCoroutines();
    _zoom = {};
    SetUniformScale(1.0f);
    _isPressed = false;
}

void SimpleButton::OnCloned(const Engine::CloneMap& map) { _background = map.Remap(_background); }

} // namespace Game
