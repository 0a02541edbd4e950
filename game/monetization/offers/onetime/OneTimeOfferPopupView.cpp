/*
 * Passes the cancel button's click on as the view's own signal, turns the rays each frame and
 * shows the offered picture. The parts are held by handles, so a method looks its part up first
 * and skips the work when it is gone.
 */
#include "game/monetization/offers/onetime/OneTimeOfferPopupView.h"

#include "engine/math/Rotation.h"
#include "engine/time/Time.h"
#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/SimpleButton.h"

#include <utility>

namespace Game {

void OneTimeOfferPopupView::Awake() {
    // Without the flag a repeated Awake would add the listener a second time.
    if (_isWired) return;
    _isWired = true;
    if (SimpleButton* button = _cancelButton.Get()) button->Clicked().AddListener(this, &OneTimeOfferPopupView::OnCancel);
}

void OneTimeOfferPopupView::OnDestroy() {
    if (SimpleButton* button = _cancelButton.Get()) button->Clicked().RemoveListener(this, &OneTimeOfferPopupView::OnCancel);
}

void OneTimeOfferPopupView::OnCloned(const Engine::CloneMap& map) {
    HidableObject::OnCloned(map);
    // The copied handles still point to the original's parts; remapping turns them to the clone's
    // own.
    _raysTransform = map.Remap(_raysTransform);
    _ctaButton = map.Remap(_ctaButton);
    _cancelButton = map.Remap(_cancelButton);
    _image = map.Remap(_image);
}

void OneTimeOfferPopupView::Update() {
    Engine::Transform* rays = _raysTransform.Get();
    if (!rays) return;
    // At speed 30 a frame of 0.02 s turns the rays by 0.6 degrees.
    const float angle = Engine::Time::UnscaledDeltaTime() * static_cast<float>(_raysRotationSpeed);
    rays->SetLocalRotation(rays->LocalRotation() * Engine::Rotation::Euler(0.0f, 0.0f, angle));
}

void OneTimeOfferPopupView::SetSprite(std::shared_ptr<Engine::Sprite> sprite) {
    Engine::Image* image = _image.Get();
    if (!image) return;
    image->SetSprite(std::move(sprite));
    // Comes after SetSprite because the native size is taken from the sprite now set.
    image->SetNativeSize();
}

} // namespace Game
