#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/events/Signal.h"
#include "game/monetization/ads/IRewardedVideoService.h"
#include "game/shell/data/AdsEnums.h"
#include "game/ui/kit/ICtaButton.h"

#include <memory>

namespace Game {

// The logic of a watch-a-video-for-a-reward button: a click asks for a video under the trigger
// (or, with ads off on the view, succeeds at once); a watched video fires Success. Each showing of
// the button with ads on is reported one frame later (GameEvents.RewardedButtonShowed with the
// trigger's name). Made by its holder with the view and the trigger as leading arguments:
//     CreateController<CtaButtonController>(Engine::AnyRefs{Engine::AnyRef::Unowned<ICtaButton>(view),
//                                                           Engine::AnyRef::Box(RewardedVideoTrigger::CoinsDoubled)});
class CtaButtonController : public Corvane::Essence::Controller {
public:
    CtaButtonController(ICtaButton& view, const RewardedVideoTrigger& trigger,
                        std::shared_ptr<IRewardedVideoService> rewardedVideoService);
    ~CtaButtonController() override;

    void SetTrigger(RewardedVideoTrigger trigger) { _trigger = trigger; }
    RewardedVideoTrigger Trigger() const { return _trigger; }
    void InvokeSuccess() { Success.Invoke(); }
    // What a click on the button does (the headless popup answers click through it too).
    void OnClicked();

    Corvane::Signals::Signal<> Success;

protected:
    void OnDispose() override;

private:
    void OnShowed();
    void Unsubscribe();

    // The button, while it lives: a button that is a scene object may be destroyed before this
    // controller is disposed (a scene unloading), and is then left alone.
    ICtaButton* View() const;

    ICtaButton* _view;
    Engine::Handle<Engine::Object> _viewObject;
    bool _viewIsObject = false;
    std::shared_ptr<IRewardedVideoService> _rewardedVideoService;
    RewardedVideoTrigger _trigger;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _subscribed = false;
};
REFLECT_TYPE(CtaButtonController, Corvane::Essence::Controller);

} // namespace Game
