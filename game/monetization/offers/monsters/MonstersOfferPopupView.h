#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "framework/events/Signal.h"
#include "game/ui/kit/HidableObject.h"

#include <memory>
#include <vector>

namespace Game {

class CtaButton;
class SimpleButton;

// "MonstersOffer": the offered monsters' pictures side by side, the video button that unlocks
// them all and the cancel button.
class MonstersOfferPopupView : public Engine::Behaviour<MonstersOfferPopupView, HidableObject> {
public:
    MonstersOfferPopupView() = default;
    MonstersOfferPopupView(const MonstersOfferPopupView& other)
        : Behaviour(other), _ctaButton(other._ctaButton), _cancelButton(other._cancelButton), _monstersImages(other._monstersImages) {}

    // Set when the view is built (at least MonstersInOffer images).
    Engine::Handle<CtaButton> _ctaButton;
    Engine::Handle<SimpleButton> _cancelButton;
    std::vector<Engine::Handle<Engine::Image>> _monstersImages;

    Corvane::Signals::Signal<> CancelClicked;

    CtaButton* GetCtaButton() const { return _ctaButton.Get(); }
    // Puts the sprite into image `index` (nothing for an index the view has no image for).
    void SetMonsterSprite(std::shared_ptr<Engine::Sprite> sprite, int index);

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnCancel() { CancelClicked.Invoke(); }
    bool _isWired = false;
};
REFLECT_TYPE(MonstersOfferPopupView);

} // namespace Game
