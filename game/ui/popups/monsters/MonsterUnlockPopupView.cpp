/*
 * Passes cancel presses on as CancelClicked, turns the ray images and switches between the ad and
 * ad-free looks. Buttons, rays and the tween are checked before use, so a view without one of them
 * skips that step. On a clone, OnCloned has to come before Awake, or Awake would subscribe to the
 * original's cancel button.
 */
#include "game/ui/popups/monsters/MonsterUnlockPopupView.h"

#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/TextButton.h"

namespace Game {

void MonsterUnlockPopupView::Awake() {
    // Wiring twice would raise CancelClicked twice for one press. The copy constructor leaves the
    // flag out, so a clone still wires itself.
    if (_isWired) return;
    _isWired = true;
    if (TextButton* button = _cancelButton.Get()) button->Clicked().AddListener(this, &MonsterUnlockPopupView::OnCancel);
}

void MonsterUnlockPopupView::OnDestroy() {
    if (TextButton* button = _cancelButton.Get()) button->Clicked().RemoveListener(this, &MonsterUnlockPopupView::OnCancel);
}

void MonsterUnlockPopupView::OnCloned(const Engine::CloneMap& map) {
    // The copy constructor takes the original's handles; without remapping, the clone would
    // animate the original's parts.
    _animator = map.Remap(_animator);
    _previewContainer = map.Remap(_previewContainer);
    _raysTransformA = map.Remap(_raysTransformA);
    _raysTransformB = map.Remap(_raysTransformB);
    _ctaButton = map.Remap(_ctaButton);
    _cancelButton = map.Remap(_cancelButton);
}

void MonsterUnlockPopupView::AnimateRays(float a, float b) {
    const auto turn = [](Engine::Transform* rays, float degrees) {
        // Adds to the current rotation: two calls of AnimateRays(2, -1) leave ray A turned by 4
        // degrees and ray B by -2.
        if (rays) rays->SetLocalRotation(rays->LocalRotation() * Engine::Rotation::Euler(0.0f, 0.0f, degrees));
    };
    turn(_raysTransformA.Get(), a);
    turn(_raysTransformB.Get(), b);
}

void MonsterUnlockPopupView::Show() {
    GetGameObject().SetActive(true);
    if (Tween* animator = _animator.Get()) StartCoroutine(animator->AnimationCoroutine());
}

void MonsterUnlockPopupView::SetAdsEnabled(bool isEnabled) {
    if (CtaButton* button = _ctaButton.Get()) button->SetAdsEnabled(isEnabled);
    if (TextButton* cancel = _cancelButton.Get()) cancel->GetGameObject().SetActive(isEnabled);
}

} // namespace Game
