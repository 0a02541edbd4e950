/*
 * Carries the win popup's values into its widgets and turns the two button presses into the view's
 * own signals. Widgets are reached through handles looked up at the moment of use, so a missing
 * one makes its call do nothing, or return zero for the position and angle getters. Awake connects
 * the buttons and OnDestroy disconnects them. Between calls the code remembers just the last
 * accepted score and whether the buttons are connected.
 */
#include "game/ui/popups/level/WinPopupView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/formatters/LongFormatter.h"
#include "game/ui/kit/RewardsButtons.h"

namespace Game {

// Copies the base and the widget handles only. The signals, the last score and the wired flag
// start fresh, so the copy has no listeners yet, connects its buttons in its own Awake and counts
// up from 0.
WinPopupView::WinPopupView(const WinPopupView& other)
    : Behaviour(other), _canvasGroup(other._canvasGroup), _animator(other._animator), _levelText(other._levelText),
      _scoreText(other._scoreText), _chestImage(other._chestImage), _gaugeContainer(other._gaugeContainer),
      _gaugeArrowTransform(other._gaugeArrowTransform), _buttonClaimX(other._buttonClaimX), _buttonClaim(other._buttonClaim) {}

void WinPopupView::Awake() {
    if (_isWired) return;
    // Set before connecting, so a repeated Awake adds no second pair of listeners.
    _isWired = true;
    if (CtaRewardsButton* button = _buttonClaimX.Get()) button->Pressed().AddListener(this, &WinPopupView::OnClaimXPressed);
    if (RewardsButton* button = _buttonClaim.Get()) button->Clicked().AddListener(this, &WinPopupView::OnClaimClicked);
}

void WinPopupView::OnDestroy() {
    if (CtaRewardsButton* button = _buttonClaimX.Get()) button->Pressed().RemoveListener(this, &WinPopupView::OnClaimXPressed);
    if (RewardsButton* button = _buttonClaim.Get()) button->Clicked().RemoveListener(this, &WinPopupView::OnClaimClicked);
}

// After copying, the handles still name the source panel's widgets; this swaps them for the
// clone's. A new handle field has to be added both here and in the copy constructor.
void WinPopupView::OnCloned(const Engine::CloneMap& map) {
    _canvasGroup = map.Remap(_canvasGroup);
    _animator = map.Remap(_animator);
    _levelText = map.Remap(_levelText);
    _scoreText = map.Remap(_scoreText);
    _chestImage = map.Remap(_chestImage);
    _gaugeContainer = map.Remap(_gaugeContainer);
    _gaugeArrowTransform = map.Remap(_gaugeArrowTransform);
    _buttonClaimX = map.Remap(_buttonClaimX);
    _buttonClaim = map.Remap(_buttonClaim);
}

CtaButton* WinPopupView::GetCtaButton() const { return _buttonClaimX.Get(); }

Engine::Vector3 WinPopupView::ClaimXButtonPosition() const {
    const CtaRewardsButton* button = _buttonClaimX.Get();
    return button ? button->Position() : Engine::Vector3(0.0f);
}

Engine::Vector3 WinPopupView::ClaimButtonPosition() const {
    const RewardsButton* button = _buttonClaim.Get();
    return button ? button->Position() : Engine::Vector3(0.0f);
}

Engine::Routine WinPopupView::ShowRoutine() {
    Tween* animator = _animator.Get();
    if (!animator) co_return;
    Engine::Routine play = animator->AnimationCoroutine();
    co_await std::move(play);
}

void WinPopupView::Show() {
    // The object is activated before its routine starts. Without an animator the panel simply
    // appears.
    GetGameObject().SetActive(true);
    if (_animator.Get()) StartCoroutine(ShowRoutine());
}

void WinPopupView::SetGaugeEnabled(bool value) {
    if (Engine::GameObject* gauge = _gaugeContainer.Get()) gauge->SetActive(value);
}

void WinPopupView::SetGaugeArrowAngle(float angle) {
    if (Engine::RectTransform* arrow = _gaugeArrowTransform.Get()) {
        Engine::Transform& transform = arrow->GetTransform();
        // x and y are read back and kept; only z turns the arrow.
        Engine::Vector3 euler = transform.LocalEulerAngles();
        euler.z = angle;
        transform.SetLocalEulerAngles(euler);
    }
}

float WinPopupView::GaugeArrowAngle() const {
    const Engine::RectTransform* arrow = _gaugeArrowTransform.Get();
    if (!arrow) return 0.0f;
    float z = arrow->GetTransform().LocalEulerAngles().z;
    // Brings angles above 180 to the negative side: 330 reads as -30, while 180 stays 180. A swing
    // to both sides of zero is thus read as one continuous range.
    return z > 180.0f ? z - 360.0f : z;
}

void WinPopupView::SetDefaultRewards(int64_t value, const Corvane::Formatters::LongFormatter& formatter) {
    if (RewardsButton* button = _buttonClaim.Get()) button->SetRewards(value, &formatter);
}

void WinPopupView::SetMultipliedRewards(const std::string& claimText, int64_t value,
                                        const Corvane::Formatters::LongFormatter& formatter) {
    if (CtaRewardsButton* button = _buttonClaimX.Get()) {
        // The caption is set only when it differs, while the amount is passed on at each call.
        if (button->Text() != claimText) button->SetText(claimText, false);
        button->SetRewards(value, &formatter);
    }
}

void WinPopupView::SetScore(int64_t score, const Corvane::Formatters::LongFormatter& formatter) {
    // After 120, both 90 and a second 120 are dropped. 0 passes and also resets the remembered
    // score, so the next count-up can start again from 1.
    if (score != 0 && score <= _previousScore) return;
    if (Engine::Label* label = _scoreText.Get()) label->SetText(formatter.Format(score));
    _previousScore = score;
}

void WinPopupView::SetAdsEnabled(bool value) {
    if (CtaRewardsButton* button = _buttonClaimX.Get()) button->SetAdsEnabled(value);
    // With ads off the plain claim disappears and the multiplied one is left as the way to claim.
    if (RewardsButton* button = _buttonClaim.Get()) button->GetGameObject().SetActive(value);
}

void WinPopupView::SetLevelNumber(const std::string& text) {
    if (Engine::Label* label = _levelText.Get()) label->SetText(text);
}

void WinPopupView::SetInteractable(bool value) {
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
        // Both flags change together, so the group stops reacting and stops catching raycasts at
        // the same moment.
        group->Interactable = value;
        group->BlocksRaycasts = value;
    }
}

void WinPopupView::SetChestVisibility(bool value) {
    if (Engine::Image* chest = _chestImage.Get()) chest->GetGameObject().SetActive(value);
}

} // namespace Game
