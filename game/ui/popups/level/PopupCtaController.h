#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/events/Signal.h"
#include "game/monetization/ads/IRewardedVideoService.h"
#include "game/shell/data/AdsEnums.h"
#include "game/ui/kit/CtaButton.h"

#include <memory>

namespace Game {

// The call to action of a level popup's video button: a click with ads off on the button is a
// success at once; with ads on it asks for a rewarded video of its trigger and succeeds when the
// video was watched. A child of the popup controller, disposed with it.
class PopupCtaController : public Corvane::Essence::Controller {
public:
    PopupCtaController(CtaButton& view, RewardedVideoTrigger trigger, std::shared_ptr<IRewardedVideoService> rewardedVideo);
    ~PopupCtaController() override;

    Corvane::Signals::Signal<> Success;

    RewardedVideoTrigger Trigger() const { return _trigger; }
    void SetTrigger(RewardedVideoTrigger trigger) { _trigger = trigger; }
    void InvokeSuccess() { Success.Invoke(); }
    // What a click on the button does.
    void OnClicked();

protected:
    void OnDispose() override;

private:
    void OnShowed();
    void Unsubscribe();

    Engine::Handle<CtaButton> _view;
    RewardedVideoTrigger _trigger;
    std::shared_ptr<IRewardedVideoService> _rewardedVideo;
};
REFLECT_TYPE(PopupCtaController, Corvane::Essence::Controller);

} // namespace Game
