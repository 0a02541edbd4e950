/*
 * Turns the cancel button's clicks into CancelClicked and puts pictures into the view's images; a
 * missing button or image is skipped.
 */
#include "game/monetization/offers/monsters/MonstersOfferPopupView.h"

#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/SimpleButton.h"

#include <utility>

namespace Game {

void MonstersOfferPopupView::Awake() {
    // A second Awake would add the listener again, and one click would raise CancelClicked twice.
    // The copy constructor does not copy the flag, so a clone wires its own button.
    if (_isWired) return;
    _isWired = true;
    if (SimpleButton* button = _cancelButton.Get()) button->Clicked().AddListener(this, &MonstersOfferPopupView::OnCancel);
}

void MonstersOfferPopupView::OnDestroy() {
    if (SimpleButton* button = _cancelButton.Get()) button->Clicked().RemoveListener(this, &MonstersOfferPopupView::OnCancel);
}

void MonstersOfferPopupView::OnCloned(const Engine::CloneMap& map) {
    HidableObject::OnCloned(map);
    // The copied handles name the source's children until the map swaps them.
    _ctaButton = map.Remap(_ctaButton);
    _cancelButton = map.Remap(_cancelButton);
    for (auto& image : _monstersImages) image = map.Remap(image);
}

void MonstersOfferPopupView::SetMonsterSprite(std::shared_ptr<Engine::Sprite> sprite, int index) {
    if (index < 0 || static_cast<size_t>(index) >= _monstersImages.size()) return;
    if (Engine::Image* image = _monstersImages[static_cast<size_t>(index)].Get()) image->SetSprite(std::move(sprite));
}

} // namespace Game
