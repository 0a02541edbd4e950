#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"
#include "framework/popups/BasePopupController.h"
#include "game/monetization/ads/IRewardedVideoService.h"
#include "game/ui/kit/HidableObject.h"

#include <memory>

namespace Game {

class CtaButton;
class CtaButtonController;
class SimpleButton;

// The bonus level's offer: play it for a video, or close to skip it.
class BonusPopupView : public Engine::Behaviour<BonusPopupView, HidableObject> {
public:
    BonusPopupView() = default;
    BonusPopupView(const BonusPopupView& other) : Behaviour(other), _ctaButton(other._ctaButton), _closeButton(other._closeButton) {}

    Engine::Handle<CtaButton> _ctaButton;
    Engine::Handle<SimpleButton> _closeButton;

    Corvane::Signals::Signal<> CloseClicked;

    CtaButton* GetCtaButton() const { return _ctaButton.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnClose() { CloseClicked.Invoke(); }
    bool _isWired = false;
};

// "Bonus": a watched video hides the popup and the bonus level is played; closing hides it and
// dispatches LevelEvents.Next, so the game loop skips to the next level.
class BonusPopupController : public Corvane::Popups::BasePopupController<> {
public:
    BonusPopupController(BonusPopupView& view, std::shared_ptr<IRewardedVideoService> rewardedVideoService);
    ~BonusPopupController() override;

    CtaButtonController* CtaController() const { return _ctaButtonController.get(); }

protected:
    void OnInitialized() override;
    void OnPopupShown() override;
    void OnDispose() override;

private:
    void OnSuccess();
    void OnClose();
    void Hide();
    void Unsubscribe();

    Engine::Handle<BonusPopupView> _view;
    std::shared_ptr<IRewardedVideoService> _rewardedVideoService;
    std::shared_ptr<CtaButtonController> _ctaButtonController;
};
REFLECT_TYPE(BonusPopupController, Corvane::Popups::BasePopupController<>);

} // namespace Game
