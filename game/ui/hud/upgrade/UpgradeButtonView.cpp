/*
 * Draws the state a controller hands it and passes taps on as the Clicked signal. Awake connects
 * the inner button, and each enabling raises Showed, on which the controller refreshes the
 * contents. SetButtonState swaps the badges and fades the images through ApplyGrayscale, while
 * PlayLightAnimation runs its own coroutine. Each child object is tested before use, so a view
 * with some handles unset still works.
 */
#include "game/ui/hud/upgrade/UpgradeButtonView.h"

#include "engine/render/Material.h"
#include "engine/routines/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/Tweener.h"
#include "game/ui/kit/SimpleButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace Game {

// Copies the handles only. Signals, State, routines and _isWired keep their defaults, so a copy
// has no listeners of the source and connects its own button in Awake; a copied _isWired would
// make Awake return early. The handles point at the source's objects until OnCloned remaps them,
// so a new handle field belongs in both places.
UpgradeButtonView::UpgradeButtonView(const UpgradeButtonView& other)
    : Behaviour(other), _indicator(other._indicator), _button(other._button), _indicatorText(other._indicatorText),
      _levelText(other._levelText), _priceText(other._priceText), _iconImage(other._iconImage), _buttonImage(other._buttonImage),
      _gemImage(other._gemImage), _priceBadge(other._priceBadge), _freeBadge(other._freeBadge), _handContainer(other._handContainer),
      _handTransform(other._handTransform), _lightContainer(other._lightContainer), _lightTween(other._lightTween) {}

void UpgradeButtonView::Awake() {
    // A second Awake would add the listener again, and one tap would then raise Clicked twice.
    if (_isWired) return;
    _isWired = true;
    if (SimpleButton* button = _button.Get()) button->Clicked().AddListener(this, &UpgradeButtonView::OnClicked);
}

void UpgradeButtonView::OnEnable() { Showed.Invoke(); }

void UpgradeButtonView::OnDestroy() {
    if (SimpleButton* button = _button.Get()) button->Clicked().RemoveListener(this, &UpgradeButtonView::OnClicked);
}

void UpgradeButtonView::OnCloned(const Engine::CloneMap& map) {
    HidableObject::OnCloned(map);
    _indicator = map.Remap(_indicator);
    _button = map.Remap(_button);
    _indicatorText = map.Remap(_indicatorText);
    _levelText = map.Remap(_levelText);
    _priceText = map.Remap(_priceText);
    _iconImage = map.Remap(_iconImage);
    _buttonImage = map.Remap(_buttonImage);
    _gemImage = map.Remap(_gemImage);
    _priceBadge = map.Remap(_priceBadge);
    _freeBadge = map.Remap(_freeBadge);
    _handContainer = map.Remap(_handContainer);
    _handTransform = map.Remap(_handTransform);
    _lightContainer = map.Remap(_lightContainer);
    _lightTween = map.Remap(_lightTween);
}

void UpgradeButtonView::SetPrice(const std::string& text) {
    if (Engine::Label* label = _priceText.Get()) label->SetText(text);
}

void UpgradeButtonView::SetLevel(int level) {
    if (Engine::Label* label = _levelText.Get()) label->SetText("LEVEL " + std::to_string(level));
}

std::string UpgradeButtonView::MultiplierText(float value) {
    // snprintf in the "C" locale the program runs in: the separator is always a point.
    char text[48];
    // The buffer holds even the largest float: 39 digits before the point, plus sign, X, point,
    // decimal and terminator make 44 characters.
    std::snprintf(text, sizeof text, "X%.1f", static_cast<double>(value));
    return text;
}

void UpgradeButtonView::SetMultiplier(float value) {
    if (Engine::Label* label = _levelText.Get()) label->SetText(MultiplierText(value));
}

void UpgradeButtonView::SetButtonState(UpgradeButtonState state) {
    // Stored for the controller too, which offers the video on a click only if State is
    // AvailableForAds.
    State = state;
    if (Engine::GameObject* price = _priceBadge.Get()) price->SetActive(state != UpgradeButtonState::AvailableForAds);
    if (Engine::GameObject* free = _freeBadge.Get()) free->SetActive(state == UpgradeButtonState::AvailableForAds);
    const float target = state == UpgradeButtonState::Disabled ? 1.0f : 0.0f;
    // An inactive object cannot run the fade, so the final look is applied in one step.
    if (!GetGameObject().ActiveInHierarchy()) {
        ApplyGrayscale(target);
        return;
    }
    // A fade still running is stopped before the comparison, or it would go on writing towards the
    // old target. The new one starts from wherever _grayscale was left, so a quick change of state
    // does not jump.
    StopCoroutine(_grayscaleRoutine);
    if (_grayscale == target) return;
    _grayscaleRoutine = StartCoroutine(
        Corvane::Animation::Tweener::TweenValue(_grayscale, target, GrayscaleDuration, [this](float value) { ApplyGrayscale(value); }));
}

void UpgradeButtonView::ApplyGrayscale(float value) {
    _grayscale = value;
    // The images and the brightness values are paired by index, so both arrays must keep the same
    // order.
    Engine::Image* images[] = {_iconImage.Get(), _buttonImage.Get(), _gemImage.Get()};
    const float brightness[] = {IconBrightness, ButtonBrightness, GemBrightness};
    _isMaterialsInitialized = true;
    const float g = std::clamp(value, 0.0f, 1.0f);
    for (int i = 0; i < 3; ++i) {
        if (!images[i]) continue;
        Engine::Material& material = images[i]->GetMaterialInstance();
        material.SetFloat("Grayscale", value);
        // Brightness moves from 1 at no grey to the image's own value at full grey. Half grey
        // gives the button 1 + 0.35 * 0.5 = 1.175, while the gem, at 0.95, gets slightly darker.
        material.SetFloat("Brightness", 1.0f + (brightness[i] - 1.0f) * g);
    }
}

void UpgradeButtonView::SetCounter(int value) {
    Engine::GameObject* indicator = _indicator.Get();
    if (indicator) indicator->SetActive(value > 0);
    if (value <= 0) return;
    if (Engine::Label* label = _indicatorText.Get()) label->SetText(std::to_string(std::min(value, MaxCounter)));
}

void UpgradeButtonView::SetHandVisibility(bool visible) {
    if (Engine::GameObject* hand = _handContainer.Get()) hand->SetActive(visible);
}

void UpgradeButtonView::SetHandOffset(float offset) {
    // The same offset on both axes moves the hand along a diagonal.
    if (Engine::RectTransform* hand = _handTransform.Get()) hand->SetAnchoredPosition(Engine::Vector2(offset, offset));
}

void UpgradeButtonView::PlayLightAnimation() {
    // The earlier sweep is stopped first, because its last step would switch the light off in the
    // middle of the new one.
    StopCoroutine(_lightRoutine);
    if (!GetGameObject().ActiveInHierarchy()) return;
    _lightRoutine = StartCoroutine(LightRoutine());
}

Engine::Routine UpgradeButtonView::LightRoutine() {
    Engine::GameObject* light = _lightContainer.Get();
    if (light) light->SetActive(true);
    if (Tween* tween = _lightTween.Get()) {
        Engine::Routine play = tween->AnimationCoroutine();
        co_await std::move(play);
    }
    // The container is fetched again because it may have been destroyed during the tween. Without
    // a tween the light goes off straight away.
    if (Engine::GameObject* still = _lightContainer.Get()) still->SetActive(false);
}

} // namespace Game
