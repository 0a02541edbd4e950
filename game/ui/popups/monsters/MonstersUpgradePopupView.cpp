/*
 * Reports the fight button's presses as FightClicked and sets how the evolve button looks and
 * responds. SetFreeMode controls only the video signs and SetEvolveEnabled only the availability,
 * so the two can be called in either order.
 */
#include "game/ui/popups/monsters/MonstersUpgradePopupView.h"

#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/SimpleButton.h"

namespace Game {

void MonstersUpgradePopupView::Awake() {
    // A repeated Awake would otherwise make one press raise FightClicked twice.
    if (_isWired) return;
    _isWired = true;
    if (SimpleButton* button = _buttonFight.Get()) button->Clicked().AddListener(this, &MonstersUpgradePopupView::OnFight);
}

void MonstersUpgradePopupView::OnDestroy() {
    if (SimpleButton* button = _buttonFight.Get()) button->Clicked().RemoveListener(this, &MonstersUpgradePopupView::OnFight);
}

void MonstersUpgradePopupView::OnCloned(const Engine::CloneMap& map) {
    // Called by hand because this override replaces the base class's own remapping.
    HidableObject::OnCloned(map);
    _buttonFight = map.Remap(_buttonFight);
    _evolveButton = map.Remap(_evolveButton);
    _evolveButtonImage = map.Remap(_evolveButtonImage);
    _videoIcon = map.Remap(_videoIcon);
}

void MonstersUpgradePopupView::SetFreeMode(bool isFree) {
    if (SimpleCtaButton* button = _evolveButton.Get()) button->SetAdsEnabled(!isFree);
    if (Engine::GameObject* icon = _videoIcon.Get()) icon->SetActive(!isFree);
}

void MonstersUpgradePopupView::SetEvolveEnabled(bool value) {
    if (SimpleCtaButton* button = _evolveButton.Get()) button->IsInteractable = value;
    Engine::Image* image = _evolveButtonImage.Get();
    // Without an image the button has still been switched above; only the drawing is left as it
    // was.
    if (!image) return;
    Engine::Material& material = image->GetMaterialInstance();
    // Enabled gives Grayscale 0 and Brightness 1; disabled gives 1 and 1.35.
    material.SetFloat("Grayscale", value ? 0.0f : 1.0f);
    material.SetFloat("Brightness", value ? 1.0f : ButtonBrightness);
}

// A missing button counts as disabled, so an automatic Accept goes on to the fight without
// evolving.
bool MonstersUpgradePopupView::IsEvolveEnabled() const {
    const SimpleCtaButton* button = _evolveButton.Get();
    return button && button->IsInteractable;
}

} // namespace Game
