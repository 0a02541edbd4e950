#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "framework/animation/tweens/Tween.h"
#include "framework/events/Signal.h"
#include "game/shell/data/EconomyEnums.h"
#include "game/ui/kit/HidableObject.h"

#include <string>

namespace Engine {
class Image;
class Label;
class RectTransform;
} // namespace Engine

namespace Game {

class SimpleButton;

// The power upgrade button of the HUD: the price or the free (video) badge, the multiplier it
// reaches, a counter of the upgrades the balance pays, a pointing hand and a light sweep after
// an upgrade. Disabled, its images go grey and brighter over GrayscaleDuration.
class UpgradeButtonView : public Engine::Behaviour<UpgradeButtonView, HidableObject> {
public:
    using Tween = Corvane::Animation::Base::Tween;

    static constexpr float IconBrightness = 1.25f;
    static constexpr float ButtonBrightness = 1.35f;
    static constexpr float GemBrightness = 0.95f;
    static constexpr float GrayscaleDuration = 0.35f;
    static constexpr int MaxCounter = 99;
    static constexpr const char* LevelFormat = "LEVEL {0}";
    static constexpr const char* MultiplierFormat = "X{0:0.0}";

    // Set when the view is built.
    Engine::Handle<Engine::GameObject> _indicator;
    Engine::Handle<SimpleButton> _button;
    Engine::Handle<Engine::Label> _indicatorText;
    Engine::Handle<Engine::Label> _levelText;
    Engine::Handle<Engine::Label> _priceText;
    Engine::Handle<Engine::Image> _iconImage;
    Engine::Handle<Engine::Image> _buttonImage;
    Engine::Handle<Engine::Image> _gemImage;
    Engine::Handle<Engine::GameObject> _priceBadge;
    Engine::Handle<Engine::GameObject> _freeBadge;
    Engine::Handle<Engine::GameObject> _handContainer;
    Engine::Handle<Engine::RectTransform> _handTransform;
    Engine::Handle<Engine::GameObject> _lightContainer;
    Engine::Handle<Tween> _lightTween;

    Corvane::Signals::Signal<> Showed;
    Corvane::Signals::Signal<> Clicked;

    UpgradeButtonView() = default;
    UpgradeButtonView(const UpgradeButtonView& other);

    SimpleButton* Button() const { return _button.Get(); }
    UpgradeButtonState State = UpgradeButtonState::Disabled;
    float Grayscale() const { return _grayscale; }

    void SetPrice(const std::string& text);
    void SetLevel(int level);
    void SetMultiplier(float value);
    void SetButtonState(UpgradeButtonState state);
    // 0 or less hides the badge; above MaxCounter it shows MaxCounter.
    void SetCounter(int value);
    void SetHandVisibility(bool visible);
    void SetHandOffset(float offset);
    void PlayLightAnimation();

    // "X1.5": one decimal, always a point.
    static std::string MultiplierText(float value);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnClicked() { Clicked.Invoke(); }
    void ApplyGrayscale(float value);
    Engine::Routine LightRoutine();

    bool _isWired = false;
    bool _isMaterialsInitialized = false;
    float _grayscale = 0.0f;
    Engine::RoutineHandle _grayscaleRoutine;
    Engine::RoutineHandle _lightRoutine;
};
REFLECT_TYPE(UpgradeButtonView, HidableObject);

} // namespace Game
