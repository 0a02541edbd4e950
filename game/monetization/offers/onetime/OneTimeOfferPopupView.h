#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "framework/events/Signal.h"
#include "game/ui/kit/HidableObject.h"

#include <memory>

namespace Game {

class CtaButton;
class SimpleButton;

// "OneTimeOffer": the offered hat's picture under turning rays, the video button that earns it
// and the cancel button. The rays turn about their z axis by the unscaled frame time times
// _raysRotationSpeed (degrees per second).
class OneTimeOfferPopupView : public Engine::Behaviour<OneTimeOfferPopupView, HidableObject> {
public:
    OneTimeOfferPopupView() = default;
    OneTimeOfferPopupView(const OneTimeOfferPopupView& other)
        : Behaviour(other), _raysRotationSpeed(other._raysRotationSpeed), _raysTransform(other._raysTransform),
          _ctaButton(other._ctaButton), _cancelButton(other._cancelButton), _image(other._image) {}

    // Set when the view is built.
    int _raysRotationSpeed = 0;
    Engine::Handle<Engine::Transform> _raysTransform;
    Engine::Handle<CtaButton> _ctaButton;
    Engine::Handle<SimpleButton> _cancelButton;
    Engine::Handle<Engine::Image> _image;

    Corvane::Signals::Signal<> CancelClicked;

    CtaButton* GetCtaButton() const { return _ctaButton.Get(); }
    // The hat's picture at its native size.
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnCancel() { CancelClicked.Invoke(); }
    bool _isWired = false;
};
REFLECT_TYPE(OneTimeOfferPopupView);

} // namespace Game
