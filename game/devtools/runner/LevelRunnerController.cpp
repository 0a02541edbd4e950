/*
 * Plays levels without a person: it listens to the game's events, moves a simulated finger through
 * an input strategy each frame, and writes a line per ended level and the totals at the end. Event
 * handlers keep the state of the current attempt, and Update reads it to choose between moving on,
 * timing out, pressing to start and playing. EndLevel closes an attempt and clears _inLevel, so
 * later events cannot close it again. After a win the popup's claim leads to the next level; after
 * other endings DispatchNext does. The run finishes on the load that follows the last level.
 */
#include "game/devtools/runner/LevelRunnerController.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "framework/popups/IPopupsManager.h"
#include "game/content/views/CanvasView.h"
#include "game/devtools/uiscript/UiScriptRunner.h"
#include "game/features/skinshop/model/SkinShopModel.h"
#include "game/run/hero/HeroController.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/data/EconomyEnums.h"
#include "game/shell/data/LevelData.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/CollectablesEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/GatesEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/services/levels/ILevelsService.h"
#include "game/shell/services/monsters/MonstersService.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/gameplay/HeroSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/shell/state/GemsChangeData.h"
#include "game/shell/state/PlayerStateData.h"
#include "platform/publisher/mediation/ZTMediation.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace Game::Runner {

using namespace Game::Events;

namespace {
// Holds a copy of a run's report, so it stays readable after the controller is gone. Finish writes
// it, and OnDispose writes it again with whatever was logged in between.
RunReport& LatestReport() {
    static RunReport latest;
    return latest;
}
LevelRunnerController*& RunningRunner() {
    static LevelRunnerController* running = nullptr;
    return running;
}
bool& KeepingLogs() {
    static bool keep = false;
    return keep;
}
} // namespace

const RunReport& LevelRunnerController::LatestReport() { return Game::Runner::LatestReport(); }
// The constructor reads this flag once, so it has to be set before Attach; a runner that already
// exists keeps its earlier choice.
void LevelRunnerController::KeepLogs(bool keep) { KeepingLogs() = keep; }
LevelRunnerController* LevelRunnerController::Running() { return RunningRunner(); }

LevelRunnerController::LevelRunnerController(GameContext& context, RunnerOptions options, std::ostream& out)
    : _context(context), _options(options), _out(out), _finger([this](const std::string& entry) { LogEvent(entry); }),
      _input(MakeInput(options.Input, options.Seed)) {
    _model = context.GetInstance<GameModel>();
    _levels = context.GetInstance<ILevelsService>();
    _road = context.GetInstance<RoadService>();
    _popups = context.GetInstance<Corvane::Popups::IPopupsManager>();
    _heroSettings = context.GetInstance<HeroSettings>();
    _canvas = context.GetInstance<CanvasView>();
    _playerState = context.GetInstance<PlayerStateData>();
    // These two services are optional: they are fetched only when bound, and ReadOwned tests both
    // pointers before use.
    if (context.Container().HasBinding<SkinShopModel>()) _skins = context.GetInstance<SkinShopModel>();
    if (context.Container().HasBinding<MonstersService>()) _monsters = context.GetInstance<MonstersService>();
    // The hero controller is found by type among the root's children, and if several match, the
    // last one is kept.
    for (const auto& child : context.RootController().Children()) {
        if (auto hero = std::dynamic_pointer_cast<HeroController>(child)) _hero = hero;
    }
    // Set before the first entry is logged, so the opening line of the log follows the same choice
    // as the rest.
    _report.KeepEntries(KeepingLogs());
    // The run's settings open its log: a replay under another seed or mode is another run.
    LogEvent("run seed=" + std::to_string(_options.Seed) + " input=" + ToString(_options.Input) +
             (_options.Revive ? " revive" : ""));
    Listen();
    ListenToAds();
    _model->GemsIncreased.AddListener(this, &LevelRunnerController::OnGems);
    // The stand-in popups, as the real ones will be asked: one frame after they show.
    const bool revive = _options.Revive;
    // A popup that the UI script answers is left to it. Otherwise "Revive" is declined unless the
    // option allows it, and every other popup is accepted. The lambda captures this, so OnDispose
    // has to clear it.
    context.PopupAnswers().Answerer = [this, revive](const std::string& popup) {
        if (UiScriptRunner::AnswersPopup(popup)) {
            LogEvent("answer " + popup + " script");
            return StandInAnswer::Wait;
        }
        const StandInAnswer answer = popup == "Revive" && !revive ? StandInAnswer::Decline : StandInAnswer::Accept;
        LogEvent("answer " + popup + (answer == StandInAnswer::Accept ? " accept" : " decline"));
        return answer;
    };
}

LevelRunnerController::~LevelRunnerController() {
    // The comparison protects a newer runner: if another one has been attached since, its pointer
    // must not be cleared by the old one going away.
    if (RunningRunner() == this) RunningRunner() = nullptr;
}

std::shared_ptr<LevelRunnerController> LevelRunnerController::Attach(GameContext& context, RunnerOptions options,
                                                                    std::ostream& out) {
    auto runner = std::make_shared<LevelRunnerController>(context, options, out);
    // First among the controllers of its priority's peers to hear an event after the level
    // state: a claim's LevelEvents.Next loads the next level within its own dispatch.
    runner->SetEventsPriority(Corvane::Essence::ControllerEventPriority::High);
    context.RootController().AddController(runner);
    RunningRunner() = runner.get();
    return runner;
}

// Takes back the hooks the constructor placed on the gems event, the popup answers and the ad
// callbacks, all of which refer to this object. The mediation is held weakly; if it is already
// gone, there is nothing to remove from it.
void LevelRunnerController::OnDispose() {
    if (RunningRunner() == this) RunningRunner() = nullptr;
    Game::Runner::LatestReport() = _report;
    _model->GemsIncreased.RemoveListener(this, &LevelRunnerController::OnGems);
    _context.PopupAnswers().Answerer = nullptr;
    if (auto mediation = _mediation.lock()) {
        mediation->Callbacks.OnInterstitialClosed.Remove(_interstitialListener);
        mediation->Callbacks.OnRewardedAdClosed.Remove(_rewardedListener);
    }
}

void LevelRunnerController::ListenToAds() {
    std::shared_ptr<Zentrio::IMediation> mediation = Zentrio::ZTMediation::Shared();
    _mediation = mediation;
    // The returned listener tokens are kept because OnDispose needs them for removal. The _inLevel
    // test leaves out ads that close between the end of one level and the next load, so they count
    // for no level.
    _interstitialListener = mediation->Callbacks.OnInterstitialClosed.Add([this](const std::string&, const Zentrio::ZTAdInfo&) {
        if (_inLevel) _ads.OnInterstitialClosed();
    });
    _rewardedListener = mediation->Callbacks.OnRewardedAdClosed.Add([this](const std::string&, const Zentrio::ZTAdInfo&) {
        if (_inLevel) _ads.OnRewardedClosed();
    });
}

// The events of the run's log, by name. The runner's own reactions hang on some of them.
void LevelRunnerController::Listen() {
    struct Named {
        const Corvane::Essence::CorvaneEvent<>* Event;
        const char* Name;
    };
    // Events without arguments that are only logged share this table. Events that carry data or
    // change the runner's state are subscribed one by one below it.
    static const Named plain[] = {
        {&LevelEvents::Clear, "LevelEvents.Clear"},
        {&LevelEvents::Cleared, "LevelEvents.Cleared"},
        {&LevelEvents::PreLoaded, "LevelEvents.PreLoaded"},
        {&LevelEvents::PreCompleted, "LevelEvents.PreCompleted"},
        {&GameEvents::PlayerStateLoaded, "GameEvents.PlayerStateLoaded"},
        {&GameEvents::CanvasPressed, "GameEvents.CanvasPressed"},
        {&GameEvents::ArenaReached, "GameEvents.ArenaReached"},
        {&GameEvents::ShowInterstitial, "GameEvents.ShowInterstitial"},
        {&GameEvents::PowerCharged, "GameEvents.PowerCharged"},
        {&GameEvents::CounterTick, "GameEvents.CounterTick"},
        {&GameEvents::GemsBalanceUpdated, "GameEvents.GemsBalanceUpdated"},
        {&GameEvents::FinalKick, "GameEvents.FinalKick"},
        {&BattleEvents::Started, "BattleEvents.Started"},
        {&BattleEvents::RunBattleWin, "BattleEvents.RunBattleWin"},
        {&BattleEvents::Failed, "BattleEvents.Failed"},
        {&BattleEvents::MonsterDeath, "BattleEvents.MonsterDeath"},
        {&BonusEvents::ChestOpened, "BonusEvents.ChestOpened"},
        {&CollectablesEvents::GemCollected, "CollectablesEvents.GemCollected"},
        {&CollectablesEvents::EggCollected, "CollectablesEvents.EggCollected"},
        {&CollectablesEvents::KeyCollected, "CollectablesEvents.KeyCollected"},
        {&GatesEvents::EvoGatePassed, "GatesEvents.EvoGatePassed"},
        {&GatesEvents::HealGatePassed, "GatesEvents.HealGatePassed"},
        {&MonsterEvents::Activated, "MonsterEvents.Activated"},
    };
    for (const Named& entry : plain) {
        // The pointer is copied into the lambda; it stays valid because the names are string
        // literals, which live as long as the program.
        const char* name = entry.Name;
        AddListener(*entry.Event, [this, name] { LogEvent(name); });
    }
    AddListener(GameEvents::HeroDead, [this](const FailType& type) { LogEvent(std::string("GameEvents.HeroDead ") + ToString(type)); });
    AddListener(GameEvents::HeroDamaged,
                [this](const HeroDamageSource& source) { LogEvent(std::string("GameEvents.HeroDamaged ") + ToString(source)); });
    AddListener(LevelEvents::Load, this, &LevelRunnerController::OnLoad);
    AddListener(LevelEvents::Loaded, this, &LevelRunnerController::OnLoaded);
    AddListener(LevelEvents::Started, this, &LevelRunnerController::OnStarted);
    AddListener(LevelEvents::Failed, this, &LevelRunnerController::OnFailed);
    AddListener(LevelEvents::Restart, this, &LevelRunnerController::OnRestart);
    AddListener(LevelEvents::Revive, this, &LevelRunnerController::OnRevive);
    AddListener(LevelEvents::Completed, this, &LevelRunnerController::OnCompleted);
    AddListener(LevelEvents::Next, this, &LevelRunnerController::OnNext);
    AddListener(BonusEvents::ChestReached, [this] {
        LogEvent("BonusEvents.ChestReached");
        _atChest = true;
    });
}

// Entries are stamped with _frame, which advances only in Update, so everything logged between two
// updates carries the same number.
void LevelRunnerController::LogEvent(const std::string& entry) { _report.Log(_frame, entry); }

// --- the level's life ---

void LevelRunnerController::OnLoad() {
    LogEvent("LevelEvents.Load");
    if (_isFinishing) {
        // The level number the next run starts from is stored: the run is over.
        Finish();
        return;
    }
    // The same level loaded again before it ended (a bought offer reloads it) is a fresh
    // attempt of that level, counted in its line; its frames count from this load.
    if (_inLevel && _model->LevelNumber() == _level) LogEvent("reload level " + std::to_string(_level));
    // The old value of _inLevel tells the tally whether this load interrupts a level still in
    // play, so the call must come before the flag is set.
    _owned.OnLoad(_model->LevelNumber(), _inLevel);
    _inLevel = true;
    _isLoaded = _isFailed = _isCompleted = _atChest = false;
    _levelFrames = 0;
    _gemsClaimed = 0;
    _pressCooldown = 0;
    _level = _model->LevelNumber();
    // This type is provisional. OnLoaded replaces it with the model's, but a level that times out
    // before it has loaded still has a type for its result line.
    _levelType = ToString(_levels->GetLevelType(_level));
    _hazards.clear();
    _input->Reset(_finger);
}

void LevelRunnerController::OnLoaded() {
    LogEvent("LevelEvents.Loaded");
    // A Loaded event outside an attempt is logged and otherwise ignored. Within one, _isLoaded is
    // what allows Update to press to start.
    if (!_inLevel) return;
    _isLoaded = true;
    _levelType = ToString(_model->LevelType);
    BuildPlan();
}

void LevelRunnerController::OnStarted() {
    LogEvent("LevelEvents.Started");
    _input->Reset(_finger);
}

void LevelRunnerController::OnFailed(const FailType& failType) {
    LogEvent(std::string("LevelEvents.Failed ") + ToString(failType));
    // A failure is only noted here. The attempt ends in OnRestart, which leaves room for a revive
    // to clear the flag and let the same attempt go on.
    if (_inLevel) _isFailed = true;
}

void LevelRunnerController::OnRestart() {
    LogEvent("LevelEvents.Restart");
    _input->Reset(_finger);
    _atChest = false;
    // Declined, or the video did not finish: the level is lost and the runner moves on.
    if (_inLevel && _isFailed) EndLevel(LevelOutcome::Fail);
}

void LevelRunnerController::OnRevive() {
    LogEvent("LevelEvents.Revive");
    _isFailed = false;
}

void LevelRunnerController::OnCompleted() {
    LogEvent("LevelEvents.Completed");
    // Completion does not end the attempt yet: gems claimed from the popup still have to reach
    // OnGems, and the win is recorded when Next arrives.
    if (_inLevel) _isCompleted = true;
}

void LevelRunnerController::OnNext() {
    LogEvent("LevelEvents.Next");
    // The runner sends Next itself after a failure or timeout, and that must not be taken for a
    // claimed win.
    if (_dispatchingNext) return;
    // The "Win" popup was claimed.
    if (_inLevel && _isCompleted) EndLevel(LevelOutcome::Win);
}

void LevelRunnerController::OnGems(const GemsIncreasedData& data) {
    LogEvent("gems +" + std::to_string(data.Amount) + " " + data.ChangerId);
    // Only gems from the win count as claimed: a win payment of 360 adds 360 to the level's
    // result, while gems from another source are just logged. Purchased gems are tested separately
    // and go to the ownership tally.
    if (_inLevel && data.ChangerId == ToString(GemsChangerId::Win)) _gemsClaimed += data.Amount;
    if (_inLevel && data.GroupType == GemsChangerGroupType::IAP) _owned.OnPurchasedGems(data.Amount);
}

void LevelRunnerController::EndLevel(LevelOutcome outcome) {
    // Cleared first, so that gem and ad reports arriving from here on are no longer credited to
    // this level.
    _inLevel = false;
    _input->Reset(_finger);
    LevelResult result;
    result.Level = _level;
    result.Type = _levelType;
    result.Outcome = outcome;
    result.Frames = _levelFrames;
    result.Gems = _gemsClaimed;
    result.Balance = _model->GemsBalance;
    // Both tallies are closed for each ended level, whether or not a UI script is playing, so
    // their records stay in step with the levels. The script only decides whether the fields are
    // printed.
    const std::string ownedFields = _owned.EndLevel(ReadOwned());
    if (auto mediation = _mediation.lock()) _ads.EndLevel(mediation->Banner() == Zentrio::BannerState::Shown);
    else _ads.EndLevel(false);
    _out << _report.Add(result, UiScriptRunner::IsPlaying() ? ownedFields : std::string()) << '\n';
    _out.flush();
    ++_levelsEnded;
    // A limit of zero or less means no limit. With a limit of 3, the third ending sets the flag,
    // but the run goes on until the next load calls Finish.
    if (_options.Levels > 0 && _levelsEnded >= _options.Levels) _isFinishing = true;
    // A won level moves on through its claim; any other ending through the runner.
    if (outcome != LevelOutcome::Win) _nextPending = true;
}

OwnedTally::Owned LevelRunnerController::ReadOwned() const {
    OwnedTally::Owned owned;
    // A missing or uninitialized skin model leaves the hat fields at their defaults, and a missing
    // monsters service leaves the list empty. Monsters are listed in the order of the unlock
    // queue.
    if (_skins && _skins->IsInitialized()) {
        for (const auto& hat : _skins->GetSkinsData(SkinType::Hat))
            if (hat && hat->IsOwned()) ++owned.HatsOwned;
        if (_skins->HasActiveSkin(SkinType::Hat)) owned.HatWorn = _skins->GetActiveSkinData(SkinType::Hat)->Name();
    }
    if (_monsters)
        for (MonsterType type : _monsters->GetUnlockQueue())
            if (_monsters->IsMonsterOwned(type)) owned.Monsters.push_back(ToString(type));
    return owned;
}

void LevelRunnerController::Finish() {
    // Both OnLoad and Update can get here; the flag keeps the totals from being written twice and
    // makes later updates return at once.
    if (_isFinished) return;
    _isFinished = true;
    Game::Runner::LatestReport() = _report;
    if (UiScriptRunner::IsPlaying()) _out << _ads.Line(_playerState && _playerState->IsNoAdsPurchased()) << '\n';
    _out << _report.TotalsLine() << '\n';
    _out.flush();
    Engine::Application::Quit();
}

void LevelRunnerController::DispatchNext() {
    // The timeout path calls this right after EndLevel has set the pending flag, so clearing it
    // here prevents a second Next on the following frame.
    _nextPending = false;
    _dispatchingNext = true;
    DispatchEvent(LevelEvents::Next);
    _dispatchingNext = false;
}

// --- every frame ---

void LevelRunnerController::Update(float deltaTime) {
    (void)deltaTime;
    // The checks below run in order of precedence, and the ones that act return, so a single
    // update never both ends a level and plays it.
    if (_isFinished) return;
    ++_frame;
    if (_nextPending) {
        DispatchNext();
        return;
    }
    if (!_inLevel) {
        // Nothing loads at all (the start-up failed): no level can end, so the run stops here.
        if (!_isFinishing && _levelsEnded == 0 && _frame > _options.LevelFrames) {
            Engine::Log::Error("[LevelRunner] No level was loaded in " + std::to_string(_options.LevelFrames) + " frames");
            Finish();
        }
        return;
    }
    // Frames count from the load, including those spent waiting, pressing or behind a popup. With
    // a limit of 600, the 600th counted frame ends the level instead of being played.
    if (++_levelFrames >= _options.LevelFrames) {
        LogEvent("timeout");
        EndLevel(LevelOutcome::Timeout);
        DispatchNext();
        return;
    }
    if (_pressCooldown > 0) --_pressCooldown;
    const GameModel& m = *_model;
    const bool popup = IsPopupShown();
    // All four conditions are needed: the level has loaded, no popup covers it, and both hero and
    // level are idle, meaning that the run has not begun.
    if (_isLoaded && !popup && m.HeroState == HeroState::Idle && m.LevelState == LevelState::Idle) {
        PressToStart();
        return;
    }
    PlayFrame frame;
    frame.Running = m.HeroState == HeroState::Running || m.HeroState == HeroState::Impact ||
                    m.HeroState == HeroState::RunningBattle;
    // _atChest stays set until a load or restart, so the level state is checked too; otherwise the
    // input would still be told it is at the chest after completion.
    frame.AtChest = _atChest && m.LevelState != LevelState::Completed;
    frame.PopupShown = popup;
    frame.HeroDistance = m.HeroDistance;
    frame.HeroOffset = m.HeroOffsetX;
    frame.HeroTarget = HeroTarget();
    if (_heroSettings) {
        frame.SwipeSpeed = _heroSettings->SwipeSpeedX;
        frame.MaxOffset = _heroSettings->MaxMoveOffsetX;
    }
    // Spans are gathered only for an input that asks for them. The frame points at the member
    // list, which is refilled on the next such update, so the pointer is good for this frame only.
    if (_input->WantsHazards()) {
        CollectHazards();
        frame.Hazards = &_spans;
    }
    _input->Frame(frame, _finger);
}

void LevelRunnerController::PressToStart() {
    // Update lowers the cooldown before calling this, so after a tap the next one comes
    // PressRetryFrames updates later at the earliest.
    if (_pressCooldown > 0) return;
    // A finger still held down cannot begin a new tap, so this frame is spent on the reset and the
    // press is left to a later one.
    if (_finger.IsDown()) {
        _input->Reset(_finger);
        return;
    }
    // The tap zone shows from the load (and after a restart) until the run starts.
    if (_canvas && !_canvas->IsButtonShown()) return;
    LogEvent("press");
    _finger.Tap(RunnerFinger::OnScreen(0.5f, 0.5f));
    _pressCooldown = PressRetryFrames;
}

// Without a popups manager the answer is no popup, so play is never held up by its absence.
bool LevelRunnerController::IsPopupShown() const { return _popups && !_popups->IsEmpty(); }

float LevelRunnerController::HeroTarget() const {
    // If the hero controller is gone, the current offset serves as the target, which reads as a
    // hero with no sideways move outstanding.
    if (auto hero = _hero.lock()) return hero->TargetOffsetX();
    return _model->HeroOffsetX;
}

// --- what the bot knows of the road ---

namespace {

// Turns an axis about the vertical by the given yaw; at yaw 0 the right and forward axes come back
// unchanged.
Engine::Vector3 YawDirection(float yaw, const Engine::Vector3& axis) { return Engine::Rotation::Euler({0.0f, yaw, 0.0f}) * axis; }

} // namespace

void LevelRunnerController::BuildPlan() {
    // Inputs that take no account of hazards get neither goals nor a hazard list, which saves the
    // projections and the scene search.
    if (!_input->WantsHazards() || !_road) return;
    RoadPlan plan;
    const LevelData& data = _levels->GetLevelData(_level);
    // Converts a world position into road terms, distance along the road and sideways offset, so
    // goals can be compared with the hero's own distance and offset.
    auto addGoal = [&](const Engine::Vector3& position, bool isGate) {
        const SplineProjectionData projection = _road->GetProjectionData(position);
        plan.Goals.push_back({projection.Distance, projection.Offset, isGate});
    };
    for (const MonsterGateLevelData& gate : data.Gates) addGoal(gate.Position, true);
    for (const GunGateLevelData& gate : data.GunGates) addGoal(gate.Position, true);
    // Gems on the way raise the win's reward.
    const bool helpers = _levels->IsFirstCycle(_level, _model->LevelType);
    for (const ObjectLevelData& object : data.Objects) {
        if (object.Type == LevelObjectType::Gem || (helpers && object.Type == LevelObjectType::Helper)) addGoal(object.Position, false);
    }
    // Goals were added by kind, so they are sorted by distance here. The stable sort keeps the
    // adding order on ties: a gate and a gem both at distance 40 stay gate first.
    std::stable_sort(plan.Goals.begin(), plan.Goals.end(),
                     [](const RoadGoal& a, const RoadGoal& b) { return a.Distance < b.Distance; });
    _input->OnLevelLoaded(std::move(plan));

    // Hazards are what the hero's trigger reacts to: colliders on objects tagged "Obstacle",
    // whichever view put them on the road (obstacles, spikes, walls).
    _hazards.clear();
    // An object with several colliders yields one hazard for each. The road point and axes are
    // fixed here once, and CollectHazards measures later positions against them.
    for (Engine::GameObject* object : Engine::GameObject::FindGameObjectsWithTag("Obstacle")) {
        std::vector<Engine::Collider*> colliders;
        object->GetComponents(colliders);
        for (Engine::Collider* collider : colliders) {
            const SplineProjectionData projection = _road->GetProjectionData(collider->GetBounds().Center);
            Hazard hazard;
            // The collider may be destroyed during the level, so a handle is stored and checked
            // again on each use.
            hazard.Collider = Engine::Handle<Engine::Collider>(collider);
            hazard.RoadPoint = projection.Position;
            hazard.Right = YawDirection(projection.Rotation, {1.0f, 0.0f, 0.0f});
            hazard.Forward = YawDirection(projection.Rotation, {0.0f, 0.0f, 1.0f});
            hazard.Distance = projection.Distance;
            _hazards.push_back(hazard);
        }
    }
}

void LevelRunnerController::CollectHazards() {
    _spans.clear();
    // The window is measured from the distance recorded at load: with the hero at 100, hazards
    // recorded below 94 or beyond 106 plus the look-ahead are skipped.
    const float d = _model->HeroDistance;
    for (const Hazard& hazard : _hazards) {
        // Moving hazards sweep a few units around where they stood; the rest is far away.
        if (hazard.Distance < d - 6.0f || hazard.Distance > d + RoadPlan::LookAhead + 6.0f) continue;
        const Engine::Collider* collider = hazard.Collider.Get();
        // Hazards that were destroyed, disabled or deactivated during play drop out here, so they
        // no longer count as blocking the road.
        if (!collider || !collider->IsEnabled() || !collider->GetGameObject().ActiveInHierarchy()) continue;
        const Engine::Bounds bounds = collider->GetBounds();
        const Engine::Vector3 local = bounds.Center - hazard.RoadPoint;
        const Engine::Vector3& e = bounds.Extents;
        // Dot products with the stored axes split the offset from the road point into sideways and
        // forward parts. Only x and z are used, so height plays no role.
        const float across = local.x * hazard.Right.x + local.z * hazard.Right.z;
        const float along = local.x * hazard.Forward.x + local.z * hazard.Forward.z;
        // The bounds are aligned to the world axes, so their half size along a turned road axis is
        // the sum of both extents weighted by that axis. With Right at (0.6, 0, 0.8) and extents 1
        // in x and 2 in z, it is 0.6 + 1.6 = 2.2.
        const float halfAcross = std::fabs(hazard.Right.x) * e.x + std::fabs(hazard.Right.z) * e.z;
        const float halfAlong = std::fabs(hazard.Forward.x) * e.x + std::fabs(hazard.Forward.z) * e.z;
        // The order is near end, far end, lower and upper sideways edge. A hazard recorded at 50
        // that has moved 0.5 forward with a half length of 1 spans 49.5 to 51.5.
        _spans.push_back({hazard.Distance + along - halfAlong, hazard.Distance + along + halfAlong, across - halfAcross,
                          across + halfAcross});
    }
}

} // namespace Game::Runner
