#pragma once

#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/animation/tweens/Tween.h"
#include "framework/events/Signal.h"

#include <cstdint>
#include <string>

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class Label;
class RectTransform;
} // namespace Engine

namespace Corvane::Formatters {
class LongFormatter;
}

namespace Game {

class CtaButton;
class CtaRewardsButton;
class RewardsButton;

// The win popup's panel: the level line, the counted-up gems, the chest of bonus levels, the
// swinging multiplier gauge and the two claims (multiplied for a video, plain).
class WinPopupView : public Engine::Behaviour<WinPopupView> {
public:
    using Tween = Corvane::Animation::Base::Tween;

    WinPopupView() = default;
    WinPopupView(const WinPopupView& other);

    // Set when the view is built (the editor's fields).
    Engine::Handle<Engine::CanvasGroup> _canvasGroup;
    Engine::Handle<Tween> _animator;
    Engine::Handle<Engine::Label> _levelText;
    Engine::Handle<Engine::Label> _scoreText;
    Engine::Handle<Engine::Image> _chestImage;
    Engine::Handle<Engine::GameObject> _gaugeContainer;
    Engine::Handle<Engine::RectTransform> _gaugeArrowTransform;
    Engine::Handle<CtaRewardsButton> _buttonClaimX;
    Engine::Handle<RewardsButton> _buttonClaim;

    // The multiplied claim pressed (pointer down); the plain claim clicked.
    Corvane::Signals::Signal<> CtaPressed;
    Corvane::Signals::Signal<> ClaimClicked;

    CtaButton* GetCtaButton() const;
    Engine::Vector3 ClaimXButtonPosition() const;
    Engine::Vector3 ClaimButtonPosition() const;

    void Show();
    void SetGaugeEnabled(bool value);
    void SetGaugeArrowAngle(float angle);
    float GaugeArrowAngle() const;
    void SetDefaultRewards(int64_t value, const Corvane::Formatters::LongFormatter& formatter);
    void SetMultipliedRewards(const std::string& claimText, int64_t value, const Corvane::Formatters::LongFormatter& formatter);
    // Never counts down, but to 0 (the start of a count-up).
    void SetScore(int64_t score, const Corvane::Formatters::LongFormatter& formatter);
    void SetAdsEnabled(bool value);
    void SetLevelNumber(const std::string& text);
    void SetInteractable(bool value);
    void SetChestVisibility(bool value);

    int64_t PreviousScore() const { return _previousScore; }

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnClaimXPressed() { CtaPressed.Invoke(); }
    void OnClaimClicked() { ClaimClicked.Invoke(); }
    Engine::Routine ShowRoutine();

    int64_t _previousScore = 0;
    bool _isWired = false;
};

} // namespace Game
