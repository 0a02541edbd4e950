#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"
#include "framework/formatters/LongFormatter.h"
#include "game/shell/utils/CountDownTimer.h"
#include "game/ui/kit/HidableObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Image;
class Label;
} // namespace Engine

namespace Game {

class TextButton;

// The limited offer's panel: the bundle (gems amount, monster picture, hat pictures), the
// countdown plate, the buy button with the store's price and the close button.
class LimitedOfferPopupView : public Engine::Behaviour<LimitedOfferPopupView, HidableObject> {
public:
    LimitedOfferPopupView() = default;
    LimitedOfferPopupView(const LimitedOfferPopupView& other)
        : Behaviour(other), _gemsAmount(other._gemsAmount), _countDownTimer(other._countDownTimer), _ctaButton(other._ctaButton),
          _closeButton(other._closeButton), _monsterImage(other._monsterImage), _hatsImages(other._hatsImages) {}

    // Set when the view is built.
    Engine::Handle<Engine::Label> _gemsAmount;
    Engine::Handle<Utils::CountDownTimer> _countDownTimer;
    Engine::Handle<TextButton> _ctaButton;
    Engine::Handle<TextButton> _closeButton;
    Engine::Handle<Engine::Image> _monsterImage;
    std::vector<Engine::Handle<Engine::Image>> _hatsImages;

    Corvane::Signals::Signal<> CtaPressed;
    Corvane::Signals::Signal<> ClosePressed;
    // Nothing raises it: the offer's controller hides the popup itself when the time is up.
    Corvane::Signals::Signal<> TimerEnded;

    // Where the bought gems start their flight: the buy button.
    Engine::Vector3 GemsAnchor() const;
    // Writes the buy button's label; an empty text leaves the authored one.
    void SetPrice(const std::string& text);
    void SetGemsRewards(int64_t amount, const Corvane::Formatters::LongFormatter& formatter);
    void SetMonsterSprite(std::shared_ptr<Engine::Sprite> sprite);
    // An index past the last hat image lands on the last one.
    void SetHatSprite(std::shared_ptr<Engine::Sprite> sprite, int index);
    void SetTimer(int seconds);

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Wire();
    void OnCta() { CtaPressed.Invoke(); }
    void OnClose() { ClosePressed.Invoke(); }
    bool _isWired = false;
};

} // namespace Game
