#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/CancellationToken.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Task.h"
#include "framework/context/Controller.h"
#include "framework/popups/IPopupsManager.h"
#include "game/monetization/ads/IInterstitialService.h"
#include "game/shell/data/LevelEnums.h"
#include "game/shell/services/economy/IRewardsService.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/gameplay/GameLoopSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>
#include <optional>

namespace Game {

// The life of the game from level to level: loads the player state one frame after start-up,
// starts a level on the first tap while the hero stands, turns every way of winning into one win
// sequence (delay, level-complete interstitial, delay, the popup "Win") and every way of failing
// into one failure sequence (delay, the popup "Revive", or "Fail" while the interface is hidden),
// and loads the next level once no popup is left.
//
// The win sequence belongs to the attempt it started in: a restart, a load or a clearing cancels
// it (as does the next Loaded), and while one runs or has run, or the level is idle or completed,
// further win events are ignored.
class GameLoopController : public Corvane::Essence::Controller {
public:
    GameLoopController(std::shared_ptr<GameModel> model, std::shared_ptr<GameLoopSettings> settings,
                       std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager,
                       std::shared_ptr<IRewardsService> rewardsService,
                       std::shared_ptr<IInterstitialService> interstitialService,
                       std::shared_ptr<RoadService> roadService);

    static constexpr const char* WinPopup = "Win";
    static constexpr const char* RevivePopup = "Revive";
    static constexpr const char* FailPopup = "Fail";

    // The fail type of a lost battle (RegularFight; on gym levels by the arenas left, clamped to
    // one to three arenas).
    static FailType GetBattleFailType(const GameModel& model);
    // Whether a revival after a lost battle would put anyone back into the fight: a squad member
    // still standing, a good monster that died (in the battle or on the track), or, while the
    // squad is smaller than the enemy team, a monster the hero left behind in its gate. When it
    // would bring back nobody the failure shows "Fail", so no video is watched for nothing.
    static bool CanBattleRevivalBringBackAnyone(const GameModel& model, RoadService& road);

protected:
    void OnInitialized() override;
    void OnDispose() override;

private:
    void LoadPlayerState();
    void StartLevel();
    void OnWin();
    void OnBattleFailed();
    void DispatchFailedEvent(FailType failType) { DispatchFailure(failType, true); }
    void DispatchFailure(FailType failType, bool canRevive);
    void OnNextLevel();
    void OnRestart();
    void CancelWinSequence();

    static Engine::Task<> WinSequence(std::weak_ptr<Corvane::Essence::Controller> life, GameLoopController* self,
                                      Engine::CancellationToken token);
    static Engine::Routine WaitForNoPopup(std::weak_ptr<Corvane::Essence::Controller> life, GameLoopController* self);

    std::shared_ptr<GameModel> _model;
    std::shared_ptr<GameLoopSettings> _settings;
    std::shared_ptr<Corvane::Popups::IPopupsManager> _popupsManager;
    std::shared_ptr<IRewardsService> _rewardsService;
    std::shared_ptr<IInterstitialService> _interstitialService;
    std::shared_ptr<RoadService> _roadService;
    // Set while this attempt's win sequence runs or has run.
    std::optional<Engine::CancellationTokenSource> _winSequence;
};
REFLECT_TYPE(GameLoopController, Corvane::Essence::Controller);

} // namespace Game
