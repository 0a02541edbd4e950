#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"
#include "game/ui/kit/HidableObject.h"
#include "game/ui/kit/SimpleButton.h"

namespace Game {

// A HUD button as its controller sees it: a show/hide view around an inner kit button whose
// clicks it passes on as its own Clicked. The wiring happens when the object first wakes, so
// content sets the fields on an inactive object and activates it after.
class HudButtonView : public Engine::Behaviour<HudButtonView, HidableObject> {
public:
    // Set when the view is built.
    Engine::Handle<SimpleButton> _button;

    HudButtonView() = default;
    HudButtonView(const HudButtonView& other) : Behaviour(other), _button(other._button) {}

    Corvane::Signals::Signal<> Clicked;

    SimpleButton* Button() const { return _button.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnButtonClicked() { Clicked.Invoke(); }

    bool _isWired = false;
};

// The development build's restart button; it starts hidden (its object switches itself off
// when it wakes).
class RestartButtonView : public Engine::Behaviour<RestartButtonView, HudButtonView> {
public:
    RestartButtonView() = default;
    RestartButtonView(const RestartButtonView&) = default;

    void Awake() override;
};

// The settings button (the gear).
class SettingsButtonView : public Engine::Behaviour<SettingsButtonView, HudButtonView> {
public:
    SettingsButtonView() = default;
    SettingsButtonView(const SettingsButtonView&) = default;
};

// The no-ads button (its controller comes with the store; it never shows in this build).
class NoAdsButtonView : public Engine::Behaviour<NoAdsButtonView, HudButtonView> {
public:
    Engine::Handle<Engine::Transform> _iconTransform;

    NoAdsButtonView() = default;
    NoAdsButtonView(const NoAdsButtonView&) = default;

    // The icon's local z rotation, in degrees.
    void SetIconRotation(float degrees);

    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Game
