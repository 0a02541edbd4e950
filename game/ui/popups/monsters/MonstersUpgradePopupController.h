#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/popups/BasePopupController.h"
#include "game/monetization/ads/IRewardedVideoService.h"
#include "game/shell/state/GameModel.h"
#include "game/shell/state/PlayerStateData.h"
#include "game/ui/popups/monsters/MonstersUpgradePopupView.h"
#include "game/ui/popups/standin/StandInPopupAnswers.h"

#include <memory>

namespace Game {

class CtaButtonController;

// "MonstersUpgrade", before the last fight: the evolve button grows the squad by one size for a
// video (MonsterEvents.Upgrade, then GameEvents.EvolveButtonPressed); fight hides the popup and
// sends MonsterEvents.UpgradeCompleted. On the first level the first evolution is free, once
// per run of the application (the flag is not stored): that showing evolves at once and then
// disables the button; a showing left by fight without evolving keeps the free one.
// Headless runs answer through StandInPopupAnswers one frame after the show: Accept evolves
// (asking for the video where one is due) and then fights, Decline fights.
class MonstersUpgradePopupController : public Corvane::Popups::BasePopupController<> {
public:
    MonstersUpgradePopupController(MonstersUpgradePopupView& view, std::shared_ptr<GameModel> model,
                                   std::shared_ptr<PlayerStateData> playerState,
                                   std::shared_ptr<IRewardedVideoService> rewardedVideoService,
                                   std::shared_ptr<StandInPopupAnswers> answers);
    ~MonstersUpgradePopupController() override;

    CtaButtonController* CtaController() const { return _ctaButtonController.get(); }
    bool IsFirstTime() const { return _isFirstTime; }

protected:
    void OnInitialized() override;
    void OnPopupShown() override;
    void OnDispose() override;

private:
    bool IsFreeEvolution() const;
    void Refresh();
    void OnEvolve();
    void Evolve();
    void OnFight();
    void Answer(StandInAnswer answer);
    void Unsubscribe();

    Engine::Handle<MonstersUpgradePopupView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<PlayerStateData> _playerState;
    std::shared_ptr<IRewardedVideoService> _rewardedVideoService;
    std::shared_ptr<StandInPopupAnswers> _answers;
    std::shared_ptr<CtaButtonController> _ctaButtonController;
    bool _isFirstTime = true;
};
REFLECT_TYPE(MonstersUpgradePopupController, Corvane::Popups::BasePopupController<>);

} // namespace Game
