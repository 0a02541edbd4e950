/*
 * Binds input, battle and level events to handlers that move the game between attempts, and
 * answers with further level events and popups. The win events meet in OnWin, which starts the
 * WinSequence coroutine; the failures meet in DispatchFailure, which waits and then reports. A
 * request for the next level waits in WaitForNoPopup and ends in LevelEvents::Load, which this
 * controller hears too: CancelWinSequence then empties _winSequence, so the new attempt can be
 * won. _winSequence is thus both the cancel handle and the latch against a second win.
 */
#include "game/run/flow/GameLoopController.h"

#include "engine/core/Log.h"
#include "engine/reflect/AnyRef.h"
#include "engine/routines/Waits.h"
#include "game/shell/data/AdsEnums.h"
#include "game/shell/data/PopupData.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/KeyboardEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/startup/App.h"

#include <algorithm>
#include <utility>

namespace Game {

using Events::BattleEvents;
using Events::BigBossEvents;
using Events::BonusEvents;
using Events::GameEvents;
using Events::KeyboardEvents;
using Events::LevelEvents;

GameLoopController::GameLoopController(std::shared_ptr<GameModel> model, std::shared_ptr<GameLoopSettings> settings,
                                       std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager,
                                       std::shared_ptr<IRewardsService> rewardsService,
                                       std::shared_ptr<IInterstitialService> interstitialService,
                                       std::shared_ptr<RoadService> roadService)
    : _model(std::move(model)), _settings(std::move(settings)), _popupsManager(std::move(popupsManager)),
      _rewardsService(std::move(rewardsService)), _interstitialService(std::move(interstitialService)),
      _roadService(std::move(roadService)) {
    AddListener(KeyboardEvents::UpKeyPressed, this, &GameLoopController::StartLevel);
    AddListener(GameEvents::CanvasPressed, this, &GameLoopController::StartLevel);
    AddListener(LevelEvents::Next, this, &GameLoopController::OnNextLevel);
    AddListener(LevelEvents::Restart, this, &GameLoopController::OnRestart);
    AddListener(LevelEvents::Load, this, &GameLoopController::CancelWinSequence);
    AddListener(LevelEvents::Clear, this, &GameLoopController::CancelWinSequence);
    AddListener(LevelEvents::Loaded, this, &GameLoopController::CancelWinSequence);
    // HeroDead brings its own FailType, while the boss failure below needs a lambda to supply one.
    // Both count as revivable; a lost battle alone is examined first.
    AddListener(GameEvents::HeroDead, this, &GameLoopController::DispatchFailedEvent);
    AddListener(BattleEvents::Failed, this, &GameLoopController::OnBattleFailed);
    AddListener(BigBossEvents::BattleFailed, [this] { DispatchFailedEvent(FailType::BossFight); });
    AddListener(BattleEvents::RunBattleWin, this, &GameLoopController::OnWin);
    AddListener(BonusEvents::ChestOpened, this, &GameLoopController::OnWin);
    AddListener(GameEvents::BossBeaten, this, &GameLoopController::OnWin);
    AddListener(BigBossEvents::BattleWin, this, &GameLoopController::OnWin);
}

void GameLoopController::OnInitialized() {
    // Not stopped by a restart: the player state is loaded once.
    NextFrameCall([this] {
        // The call runs a frame later, when the controller may already be disposed.
        if (!IsDisposed()) LoadPlayerState();
    });
}

void GameLoopController::OnDispose() { CancelWinSequence(); }

void GameLoopController::LoadPlayerState() {
    // PlayerStateLoaded is raised even when no progress is available, so its listeners can't take
    // it as proof that a saved state was read.
    if (App::IsProgressAvailable()) _model->LoadPlayerState();
    DispatchEvent(GameEvents::PlayerStateLoaded);
}

void GameLoopController::StartLevel() {
    // Key and canvas presses both arrive here at any time; those made while the hero isn't idle
    // are dropped.
    if (_model->HeroState != HeroState::Idle) return;
    Engine::Log::Info("[Level] Started");
    DispatchEvent(LevelEvents::Started);
}

void GameLoopController::OnWin() {
    // One win per attempt, and none before the run started or after it ended.
    if (_model->LevelState == LevelState::Idle || _model->LevelState == LevelState::Completed) return;
    if (_winSequence) return;
    // The source must exist before the call, which takes its token. It stays set after the
    // sequence ends, so a late win event is still ignored.
    _winSequence.emplace();
    WinSequence(weak_from_this(), this, _winSequence->Token());
}

// Static, because the controller may die while this is suspended: self may be touched after an
// await only once life is found unexpired. The token is held by value and outlives the reset of
// _winSequence.
Engine::Task<> GameLoopController::WinSequence(std::weak_ptr<Corvane::Essence::Controller> life,
                                               GameLoopController* self, Engine::CancellationToken token) {
    auto winDelay = Engine::Tasks::Delay(self->_settings->GetWinDelay(self->_model->LevelType), token);
    co_await winDelay;
    if (life.expired()) co_return;
    self->DispatchEvent(GameEvents::ShowInterstitial);
    // The local copy keeps the service alive through the await even if the controller goes.
    std::shared_ptr<IInterstitialService> interstitials = self->_interstitialService;
    auto interstitial = interstitials->ShowInterstitialAsync(InterstitialPlacementType::LevelComplete);
    co_await interstitial;
    // The interstitial isn't given the token, so a cancel during it takes effect only here.
    token.ThrowIfCancellationRequested();
    if (life.expired()) co_return;
    auto afterDelay = Engine::Tasks::Delay(self->_settings->AfterInterstitialDelay, token);
    co_await afterDelay;
    if (life.expired()) co_return;
    self->DispatchEvent(LevelEvents::PreCompleted);
    // A PreCompleted listener may restart or load within the dispatch; this stops the popup and
    // Completed from following.
    token.ThrowIfCancellationRequested();
    const WinPopupData data = self->_rewardsService->GetWinPopupData();
    self->_popupsManager->ShowPopup(WinPopup, Engine::AnyRef::Box(data));
    Engine::Log::Info("[Level] Completed");
    self->DispatchEvent(LevelEvents::Completed);
}

FailType GameLoopController::GetBattleFailType(const GameModel& model) {
    if (!model.IsGymLevel()) return FailType::RegularFight;
    // 3 arenas left: the first fight was lost; 1 left: the third.
    const int arenas = std::clamp(static_cast<int>(model.ActiveArenasData.size()), 1, 3);
    // Relies on the numeric order of FailType: 3 arenas give 12, 2 give 13, 1 gives 14. An empty
    // list clamps to 14, and 5 arenas to 12.
    return static_cast<FailType>(15 - arenas);
}

bool GameLoopController::CanBattleRevivalBringBackAnyone(const GameModel& model, RoadService& road) {
    auto standing = [](const MonsterDataPtr& m) { return m && m->State() != MonsterState::DeadOnBattle; };
    if (std::any_of(model.SquadMonsters.begin(), model.SquadMonsters.end(), standing)) return true;
    for (const MonsterDataPtr& monster : model.GoodMonsters) {
        if (!monster) continue;
        const MonsterState state = monster->State();
        if (state == MonsterState::DeadOnBattle || state == MonsterState::DeadOnTrack) return true;
    }
    // The pull-in of the revival: monsters left in their gates behind the hero, while the squad
    // is smaller than the enemy team.
    if (model.SquadMonsters.size() >= model.BattleBadMonsters.size()) return false;
    // Reached only with fewer squad entries than enemies: 2 against 3 gets here, 3 against 3
    // doesn't. Monsters already in battle or of a type in the squad set are passed over, as are
    // those without a view, whose distance can't be measured.
    for (const MonsterDataPtr& monster : model.GoodMonsters) {
        if (!monster || monster->State() == MonsterState::Battle || model.SquadHashSet.contains(monster->Type)) continue;
        IMonsterBodyView* view = monster->View();
        if (view && road.GetDistance(view->GetTransform().Position()) < model.HeroDistance) return true;
    }
    return false;
}

void GameLoopController::OnBattleFailed() {
    DispatchFailure(GetBattleFailType(*_model), CanBattleRevivalBringBackAnyone(*_model, *_roadService));
}

void GameLoopController::DispatchFailure(FailType failType, bool canRevive) {
    // Read once at the failure, so the delay and the popup agree even if the flag changes during
    // the wait.
    const bool isEnabledUI = _model->IsEnabledUI;
    const float delay = isEnabledUI ? _settings->GetFailDelay(_model->LevelType) : _settings->CreativeFailDelay;
    DelayedCall(delay, [this, failType, isEnabledUI, canRevive] {
        _popupsManager->ShowPopup(isEnabledUI && canRevive ? RevivePopup : FailPopup);
        Engine::Log::Info("[Level] Failed " + ToString(failType));
        DispatchEvent(LevelEvents::Failed, failType);
    });
}

void GameLoopController::OnNextLevel() {
    Engine::Log::Info("[Level] Next");
    StartCoroutine(WaitForNoPopup(weak_from_this(), this));
}

Engine::Routine GameLoopController::WaitForNoPopup(std::weak_ptr<Corvane::Essence::Controller> life,
                                                   GameLoopController* self) {
    std::shared_ptr<Corvane::Popups::IPopupsManager> popups = self->_popupsManager;
    // The predicate captures the manager, not self, so it can be polled without the controller.
    Engine::WaitUntil empty([popups] { return popups->IsEmpty(); });
    co_await empty;
    if (life.expired()) co_return;
    // Raised before Load, so that listeners of Load find the new number in the model.
    self->_model->IncreaseLevelNumber();
    self->DispatchEvent(LevelEvents::Load);
}

void GameLoopController::OnRestart() {
    // Also drops a pending wait for the next level, which would otherwise still advance the level
    // number.
    StopAllCoroutines();
    CancelWinSequence();
}

void GameLoopController::CancelWinSequence() {
    if (!_winSequence) return;
    _winSequence->Cancel();
    _winSequence.reset();
}

} // namespace Game
