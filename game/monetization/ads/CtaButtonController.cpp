/*
 * Connects a button view to the rewarded-video service: the view's signals come in, and Success or
 * a game event goes out. After construction the view is reached through View(), which gives null
 * once a scene-object button is destroyed. The _alive flag covers a video callback that arrives
 * after disposal.
 */
#include "game/monetization/ads/CtaButtonController.h"

#include "game/shell/events/GameEvents.h"

#include <utility>

namespace Game {

using Events::GameEvents;

CtaButtonController::CtaButtonController(ICtaButton& view, const RewardedVideoTrigger& trigger,
                                         std::shared_ptr<IRewardedVideoService> rewardedVideoService)
    : _view(&view), _rewardedVideoService(std::move(rewardedVideoService)), _trigger(trigger) {
    // Only a view that is also an Engine::Object gets a handle that tells when it is destroyed;
    // any other view must outlive this controller's subscription.
    if (auto* object = dynamic_cast<Engine::Object*>(&view)) {
        _viewObject = Engine::Handle<Engine::Object>(object);
        _viewIsObject = true;
    }
    view.Clicked().AddListener(this, &CtaButtonController::OnClicked);
    view.Showed().AddListener(this, &CtaButtonController::OnShowed);
    _subscribed = true;
}

CtaButtonController::~CtaButtonController() {
    *_alive = false;
    Unsubscribe();
}

void CtaButtonController::OnDispose() {
    *_alive = false;
    Unsubscribe();
}

ICtaButton* CtaButtonController::View() const {
    if (_viewIsObject && !_viewObject.Get()) return nullptr;
    return _view;
}

void CtaButtonController::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    ICtaButton* view = View();
    if (!view) return;
    view->Clicked().RemoveListener(this, &CtaButtonController::OnClicked);
    view->Showed().RemoveListener(this, &CtaButtonController::OnShowed);
}

void CtaButtonController::OnClicked() {
    ICtaButton* view = View();
    if (!view) return;
    if (!view->IsAdsEnabled()) {
        Success.Invoke();
        return;
    }
    _rewardedVideoService->ShowRewardedVideo(_trigger, [this, alive = std::weak_ptr<bool>(_alive)](bool watched) {
        if (!alive.expired() && *alive.lock() && watched) Success.Invoke();
    });
}

void CtaButtonController::OnShowed() {
    NextFrameCall([this] {
        ICtaButton* view = View();
        // A frame has passed since the showing, so disposal, a destroyed button and ads switched
        // off are all checked here.
        if (_subscribed && view && view->IsAdsEnabled()) DispatchEvent(GameEvents::RewardedButtonShowed, std::string(ToString(_trigger)));
    });
}

} // namespace Game
