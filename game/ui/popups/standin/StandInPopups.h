#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/popups/BasePopupController.h"
#include "game/monetization/ads/IRewardedVideoService.h"
#include "game/shell/data/PopupData.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/popups/standin/StandInPopupAnswers.h"
#include "game/ui/popups/standin/StandInPopupView.h"

#include <functional>
#include <memory>

namespace Game {

// Stand-ins of the level popups until the real ones land: each shows a plain panel and answers
// with the same events as the real popup. StandInPopupAnswers may answer them in place of the
// buttons, one frame after they show.

// "Win": shows the reward; Claim pays it and moves on (LevelEvents.Next).
class WinStandInPopupController : public Corvane::Popups::BasePopupController<WinPopupData> {
public:
    WinStandInPopupController(WinStandInPopupView& view, std::shared_ptr<PlayerStateData> playerState,
                              std::shared_ptr<StandInPopupAnswers> answers);
    ~WinStandInPopupController() override;

    void Claim();

protected:
    void OnPopupShown(const WinPopupData& data) override;
    void OnDispose() override;

private:
    void Unsubscribe();

    Engine::Handle<WinStandInPopupView> _view;
    std::shared_ptr<PlayerStateData> _playerState;
    std::shared_ptr<StandInPopupAnswers> _answers;
};
REFLECT_TYPE(WinStandInPopupController, Corvane::Popups::BasePopupController<Game::WinPopupData>);

// "Revive": a rewarded video (ReviveInBattle after a lost battle, else ReviveOnTrack) revives
// (LevelEvents.Revive); declining, or a video that did not finish, restarts the level.
class ReviveStandInPopupController : public Corvane::Popups::BasePopupController<> {
public:
    ReviveStandInPopupController(ReviveStandInPopupView& view, std::shared_ptr<GameModel> model,
                                 std::shared_ptr<IRewardedVideoService> rewardedVideo,
                                 std::shared_ptr<StandInPopupAnswers> answers);
    ~ReviveStandInPopupController() override;

    void WatchVideo();
    void Decline();

protected:
    void OnPopupShown() override;
    void OnDispose() override;

private:
    void Unsubscribe();

    Engine::Handle<ReviveStandInPopupView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<IRewardedVideoService> _rewardedVideo;
    std::shared_ptr<StandInPopupAnswers> _answers;
    bool _isWaitingForVideo = false;
};
REFLECT_TYPE(ReviveStandInPopupController, Corvane::Popups::BasePopupController<>);

// "Fail" (the failure while the interface is hidden): any answer restarts the level.
class FailStandInPopupController : public Corvane::Popups::BasePopupController<> {
public:
    FailStandInPopupController(FailStandInPopupView& view, std::shared_ptr<StandInPopupAnswers> answers);
    ~FailStandInPopupController() override;

    void Restart();

protected:
    void OnPopupShown() override;
    void OnDispose() override;

private:
    void Unsubscribe();

    Engine::Handle<FailStandInPopupView> _view;
    std::shared_ptr<StandInPopupAnswers> _answers;
};
REFLECT_TYPE(FailStandInPopupController, Corvane::Popups::BasePopupController<>);

// "MonstersUpgrade": closes one frame after it shows, so the battle that asked for it goes on.
class MonstersUpgradeStandInPopupController : public Corvane::Popups::BasePopupController<> {
public:
    explicit MonstersUpgradeStandInPopupController(MonstersUpgradeStandInPopupView& view);

protected:
    void OnPopupShown() override;
};
REFLECT_TYPE(MonstersUpgradeStandInPopupController, Corvane::Popups::BasePopupController<>);

} // namespace Game
