/*
 * Wires inner button clicks to the view's own signal, hides the restart button on waking and turns
 * the no-ads icon. Overrides call their base version, which keeps its wiring and remapping
 * working.
 */
#include "game/ui/hud/HudButtonView.h"

#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Game {

void HudButtonView::Awake() {
    HidableObject::Awake();
    // The flag is set only when a button was found, so OnDestroy removes just what was added.
    if (SimpleButton* button = _button.Get(); button && !_isWired) {
        button->Clicked().AddListener(this, &HudButtonView::OnButtonClicked);
        _isWired = true;
    }
}

void HudButtonView::OnDestroy() {
    if (SimpleButton* button = _button.Get(); button && _isWired) button->Clicked().RemoveListener(this, &HudButtonView::OnButtonClicked);
    _isWired = false;
    HidableObject::OnDestroy();
}

void HudButtonView::OnCloned(const Engine::CloneMap& map) {
    HidableObject::OnCloned(map);
    _button = map.Remap(_button);
}

void RestartButtonView::Awake() {
    // The click is wired before the object switches itself off.
    HudButtonView::Awake();
    GetGameObject().SetActive(false);
}

void NoAdsButtonView::SetIconRotation(float degrees) {
    if (Engine::Transform* icon = _iconTransform.Get()) icon->SetLocalRotation(Engine::Rotation::Euler(0.0f, 0.0f, degrees));
}

void NoAdsButtonView::OnCloned(const Engine::CloneMap& map) {
    HudButtonView::OnCloned(map);
    _iconTransform = map.Remap(_iconTransform);
}

} // namespace Game
