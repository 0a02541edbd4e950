/*
 * Relays clicks on the buy and close buttons as the CtaPressed and ClosePressed signals, and
 * writes the offer's values into the widgets. Awake subscribes to the buttons through Wire and
 * OnDestroy undoes it, with _isWired keeping the two in step. Setters reach their widgets through
 * handles and do nothing when a handle yields null, so a partly built view still works.
 */
#include "game/monetization/offers/limited/LimitedOfferPopupView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/TextButton.h"

#include <algorithm>
#include <utility>

namespace Game {

void LimitedOfferPopupView::Awake() { Wire(); }

void LimitedOfferPopupView::Wire() {
    if (_isWired) return;
    _isWired = true;
    if (TextButton* button = _ctaButton.Get()) button->Clicked().AddListener(this, &LimitedOfferPopupView::OnCta);
    if (TextButton* button = _closeButton.Get()) button->Clicked().AddListener(this, &LimitedOfferPopupView::OnClose);
}

void LimitedOfferPopupView::OnDestroy() {
    if (!_isWired) return;
    if (TextButton* button = _ctaButton.Get()) button->Clicked().RemoveListener(this, &LimitedOfferPopupView::OnCta);
    if (TextButton* button = _closeButton.Get()) button->Clicked().RemoveListener(this, &LimitedOfferPopupView::OnClose);
}

void LimitedOfferPopupView::OnCloned(const Engine::CloneMap& map) {
    HidableObject::OnCloned(map);
    _gemsAmount = map.Remap(_gemsAmount);
    _countDownTimer = map.Remap(_countDownTimer);
    _ctaButton = map.Remap(_ctaButton);
    _closeButton = map.Remap(_closeButton);
    _monsterImage = map.Remap(_monsterImage);
    for (auto& image : _hatsImages) image = map.Remap(image);
    // The copied handles pointed at the source's widgets until the remap above. Clearing the flag
    // lets the clone's own Wire subscribe to its own buttons instead of returning early.
    _isWired = false;
}

Engine::Vector3 LimitedOfferPopupView::GemsAnchor() const {
    const TextButton* button = _ctaButton.Get();
    return button ? button->Position() : Engine::Vector3(0.0f);
}

void LimitedOfferPopupView::SetPrice(const std::string& text) {
    if (text.empty()) return;
    if (TextButton* button = _ctaButton.Get()) button->SetText(text, false);
}

void LimitedOfferPopupView::SetGemsRewards(int64_t amount, const Corvane::Formatters::LongFormatter& formatter) {
    if (Engine::Label* label = _gemsAmount.Get()) label->SetText(formatter.Format(amount));
}

void LimitedOfferPopupView::SetMonsterSprite(std::shared_ptr<Engine::Sprite> sprite) {
    if (Engine::Image* image = _monsterImage.Get()) image->SetSprite(std::move(sprite));
}

void LimitedOfferPopupView::SetHatSprite(std::shared_ptr<Engine::Sprite> sprite, int index) {
    // With no images, last below would be -1, and std::clamp is undefined when its upper bound is
    // under its lower one.
    if (_hatsImages.empty()) return;
    const int last = static_cast<int>(_hatsImages.size()) - 1;
    // With three images last is 2, so index 5 lands on image 2 and index -1 on image 0.
    if (Engine::Image* image = _hatsImages[static_cast<size_t>(std::clamp(index, 0, last))].Get()) image->SetSprite(std::move(sprite));
}

void LimitedOfferPopupView::SetTimer(int seconds) {
    if (Utils::CountDownTimer* timer = _countDownTimer.Get()) timer->SetTime(seconds);
}

} // namespace Game
