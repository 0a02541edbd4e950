/*
 * Drives the game loop through the events of a bare context and judges it by what comes back: the
 * events heard, the popups requested, the model and the log. The fixture wires the controllers but
 * does not initialise them; Start() does that, Run() or Battle() then open an attempt, and a win
 * or fail event sets the sequence going. Delays pass only while a test runs frames, so it can stop
 * at a chosen frame, interfere and look again. Start() and Run() empty the heard list, but not the
 * popup requests.
 */
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/monetization/ads/EmptyInterstitialService.h"
#include "game/run/flow/GameLoopController.h"
#include "game/run/flow/LevelStateController.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/KeyboardEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/startup/App.h"
#include "tests/game/run/flow/FlowTestSupport.h"

#include "engine/spline/SplineComponent.h"
#include "game/shell/state/MonsterData.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Game;
using namespace Game::Events;
using FlowTest::Heard;

namespace {

// The game loop with the level states beside it (as in the game), the simulated interstitial,
// a recording popups manager and the manual clock at 60 frames a second.
class GameLoopTest : public ::testing::Test {
protected:
    // The delays differ within the wins and within the failures, so the frame count tells which
    // one was used: at 60 frames a second a win takes 60 frames, 90 on a bonus and 120 on a boss
    // level, a failure 30, 90 on a boss level and 15 with the interface hidden.
    GameLoopTest() {
        App::ResetForTests();
        // Progress loading is off in the editor: the model keeps its defaults.
        Engine::Application::SetIsEditor(true);
        dataDir = std::filesystem::temp_directory_path() / ("critterhold_gameloop_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        Engine::PlayerPrefs::SetDataDirectory(dataDir);
        runtime.SetFrameDelta(1.0 / 60.0);
        settings->WinDelay = 1.0f;
        settings->BonusWinDelay = 1.5f;
        settings->BossWinDelay = 2.0f;
        settings->AfterInterstitialDelay = 0.1f;
        settings->FailDelay = 0.5f;
        settings->BossFailDelay = 1.5f;
        settings->CreativeFailDelay = 0.25f;
        context = Engine::GameObject::Create("context")->AddComponent<FlowTest::Context>();
        context->Add(std::make_shared<LevelStateController>(model));
        context->Add(std::make_shared<GameLoopController>(model, settings, popups, std::make_shared<FlowTest::FakeRewards>(),
                                                          std::make_shared<EmptyInterstitialService>(), road));
        context->Add(std::make_shared<FlowTest::Recorder>(&heard, [] { return Engine::Time::FrameCount(); }));
    }
    // The editor flag and the App are static and outlast the fixture: left as they are, they would
    // leak into the next test.
    ~GameLoopTest() override {
        Engine::Application::SetIsEditor(false);
        App::ResetForTests();
        std::filesystem::remove_all(dataDir);
    }

    // Can be called again in a loop: only the first call initialises and runs the frame in which
    // PlayerStateLoaded comes. Without that frame the report would turn up among a test's own
    // events.
    void Start() {
        if (!context->IsInitialized()) {
            context->Initialize();
            runtime.RunFrame();
        }
        heard.clear();
    }
    void Dispatch(const Corvane::Essence::CorvaneEvent<>& event) { context->DispatchEvent(event); }
    // A level loaded and started, the hero running.
    void Run() {
        // Loaded alone leaves the level idle, and an idle level ignores wins, so Started has to
        // follow before an attempt can be won.
        Dispatch(LevelEvents::Loaded);
        Dispatch(LevelEvents::Started);
        model->HeroState = HeroState::Running;
        heard.clear();
    }
    void Battle() {
        Run();
        Dispatch(BattleEvents::Started);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Heard& h : heard) names.push_back(h.Name);
        return names;
    }
    // Gives the frame of the first event of that name, or -1 if none was heard. A missing event
    // therefore fails a delay check too: -1 minus the start frame is negative, far from the 15 to
    // 120 frames expected.
    int64_t FrameOf(const std::string& name) const {
        for (const Heard& h : heard)
            if (h.Name == name) return h.Frame;
        return -1;
    }
    // Half a frame is added so that the cast rounds to the nearest frame: 2 s gives 120.5 and so
    // 120 frames, and a product a hair below 120 still gives 120, not 119.
    void Seconds(float seconds) { runtime.RunFrames(static_cast<int64_t>(seconds * 60.0f + 0.5f)); }

    std::filesystem::path dataDir;
    Engine::Runtime runtime;
    Engine::LogCapture log;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<GameLoopSettings> settings = std::make_shared<GameLoopSettings>();
    std::shared_ptr<FlowTest::FakePopups> popups = std::make_shared<FlowTest::FakePopups>();
    std::shared_ptr<RoadService> road = std::make_shared<RoadService>();
    FlowTest::Context* context = nullptr;
    std::vector<Heard> heard;
};

TEST_F(GameLoopTest, ThePlayerStateIsReportedOneFrameAfterStartUpWithTheDefaultsKept) {
    // Initialised directly, since Start() would run the frame and throw away the very event looked
    // for.
    context->Initialize();
    EXPECT_TRUE(heard.empty());
    const int64_t initialized = Engine::Time::FrameCount();
    runtime.RunFrame();
    ASSERT_EQ(Names(), std::vector<std::string>{"PlayerStateLoaded"});
    EXPECT_EQ(heard[0].Frame, initialized + 1);
    EXPECT_EQ(model->LevelNumber(), 0);
    // A restart does not repeat it.
    Dispatch(LevelEvents::Restart);
    runtime.RunFrames(3);
    EXPECT_EQ(Names(), std::vector<std::string>{"PlayerStateLoaded"});
}

TEST_F(GameLoopTest, ATapStartsTheLevelOnlyWhileTheHeroStands) {
    Start();
    for (HeroState state : {HeroState::Running, HeroState::Impact, HeroState::Dead, HeroState::ArenaReaching, HeroState::Battle,
                            HeroState::Win, HeroState::RunningBattle}) {
        model->HeroState = state;
        Dispatch(GameEvents::CanvasPressed);
        Dispatch(KeyboardEvents::UpKeyPressed);
        EXPECT_TRUE(heard.empty()) << ToString(state);
    }
    model->HeroState = HeroState::Idle;
    Dispatch(GameEvents::CanvasPressed);
    Dispatch(KeyboardEvents::UpKeyPressed);
    // The hero state stays Idle here after the first tap, so the second input starts the level
    // again: one Started for each.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Started", "Started"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[Level] Started"));
}

TEST_F(GameLoopTest, AWinWaitsShowsTheInterstitialThenTheWinPopupAndCompletes) {
    Start();
    Battle();
    const int64_t won = Engine::Time::FrameCount();
    Dispatch(BattleEvents::RunBattleWin);
    Seconds(2.0f);
    ASSERT_EQ(Names(), (std::vector<std::string>{"ShowInterstitial", "PreCompleted", "Completed"}));
    // 1 s of win delay, a frame of interstitial, 0.1 s after it; the popup before Completed.
    EXPECT_NEAR(static_cast<double>(FrameOf("ShowInterstitial") - won), 60.0, 1.0);
    // One frame for the interstitial and 0.1 * 60 = 6 for the delay after it make 7; the frame of
    // leeway allows for rounding in the clock.
    EXPECT_NEAR(static_cast<double>(FrameOf("PreCompleted") - FrameOf("ShowInterstitial")), 7.0, 1.0);
    EXPECT_EQ(FrameOf("Completed"), FrameOf("PreCompleted"));
    ASSERT_EQ(popups->Types(), std::vector<std::string>{"Win"});
    const WinPopupData* data = popups->Requests[0].Data.Get<WinPopupData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Rewards, 30);
    EXPECT_EQ(model->LevelState, LevelState::Completed);
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[Level] Completed"));
}

TEST_F(GameLoopTest, TheWinDelayFollowsTheLevelType) {
    Start();
    for (auto [type, delay] : {std::pair{LevelType::Boss, 2.0}, std::pair{LevelType::Bonus, 1.5}, std::pair{LevelType::Gym, 1.0}}) {
        heard.clear();
        model->LevelType = type;
        Battle();
        const int64_t won = Engine::Time::FrameCount();
        // A bonus level is won by its chest, the others by the battle. The casts give both arms
        // the reference type Dispatch takes, however the events are declared.
        Dispatch(type == LevelType::Bonus ? static_cast<const Corvane::Essence::CorvaneEvent<>&>(BonusEvents::ChestOpened)
                                          : static_cast<const Corvane::Essence::CorvaneEvent<>&>(BattleEvents::RunBattleWin));
        Seconds(3.0f);
        EXPECT_NEAR(static_cast<double>(FrameOf("ShowInterstitial") - won), delay * 60.0, 1.0) << ToString(type);
        EXPECT_EQ(model->LevelState, LevelState::Completed) << ToString(type);
    }
}

// A restart, a load or a clearing at any step of the win ends that attempt's win: no popup, no
// Completed, and the next attempt wins afresh.
TEST_F(GameLoopTest, ARestartDuringTheWinSequenceCancelsIt) {
    struct Case {
        const char* Name;
        int Frames;
        const Corvane::Essence::CorvaneEvent<>* Event;
    };
    // The frames place the event within a sequence of about 67: 30 is halfway through the 60 of
    // the win delay, 60 is where the interstitial is shown, 62 and 63 fall in the 6 that follow
    // it.
    for (const Case& c : {Case{"in the win delay", 30, &LevelEvents::Restart}, Case{"during the interstitial", 60, &LevelEvents::Restart},
                          Case{"after the interstitial", 63, &LevelEvents::Restart}, Case{"by a load", 30, &LevelEvents::Load},
                          Case{"by a clearing", 62, &LevelEvents::Clear}}) {
        Start();
        // Start() leaves the popup requests alone, so the Win of the case before has to go here.
        popups->Requests.clear();
        Battle();
        Dispatch(BattleEvents::RunBattleWin);
        runtime.RunFrames(c.Frames);
        Dispatch(*c.Event);
        Seconds(2.0f);
        EXPECT_TRUE(popups->Requests.empty()) << c.Name;
        // Only Completed is looked for, not an empty list: the late cases have heard
        // ShowInterstitial by now, and the load case its own Load.
        EXPECT_EQ(FrameOf("Completed"), -1) << c.Name;
        // The next attempt wins.
        heard.clear();
        Battle();
        Dispatch(BattleEvents::RunBattleWin);
        Seconds(2.0f);
        EXPECT_EQ(popups->Types(), std::vector<std::string>{"Win"}) << c.Name;
        EXPECT_EQ(Names(), (std::vector<std::string>{"ShowInterstitial", "PreCompleted", "Completed"})) << c.Name;
    }
}

TEST_F(GameLoopTest, OneWinPerAttemptAndNoneWhileIdleOrCompleted) {
    Start();
    Dispatch(LevelEvents::Loaded); // Idle: a stray win is ignored
    Dispatch(BattleEvents::RunBattleWin);
    Seconds(2.0f);
    EXPECT_TRUE(heard.empty());
    Battle();
    Dispatch(BattleEvents::RunBattleWin);
    // Ten frames in, the 60 of the win delay are still running, so the three further wins meet a
    // sequence under way.
    runtime.RunFrames(10);
    Dispatch(BonusEvents::ChestOpened);
    Dispatch(GameEvents::BossBeaten);
    Dispatch(BigBossEvents::BattleWin); // leaves the state at BattleWin, still one sequence
    Seconds(2.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ShowInterstitial", "PreCompleted", "Completed"}));
    heard.clear();
    Dispatch(BattleEvents::RunBattleWin); // Completed
    Seconds(2.0f);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(popups->Types(), std::vector<std::string>{"Win"});
}

TEST_F(GameLoopTest, AFailureWaitsThenOffersTheReviveAndReportsTheFailType) {
    Start();
    Run();
    const int64_t died = Engine::Time::FrameCount();
    context->DispatchEvent(GameEvents::HeroDead, FailType::Saw);
    runtime.RunFrames(20);
    EXPECT_TRUE(popups->Requests.empty());
    Seconds(1.0f);
    ASSERT_EQ(Names(), std::vector<std::string>{"Failed Saw"});
    EXPECT_NEAR(static_cast<double>(heard[0].Frame - died), 30.0, 1.0);
    EXPECT_EQ(popups->Types(), std::vector<std::string>{"Revive"});
    EXPECT_EQ(popups->Requests[0].Data.Get<int>(), nullptr); // no data
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[Level] Failed Saw"));
}

TEST_F(GameLoopTest, WithTheInterfaceHiddenAFailureShowsFailAfterTheCreativeDelayOnEveryType) {
    Start();
    model->IsEnabledUI = false;
    for (LevelType type : {LevelType::Regular, LevelType::Boss}) {
        heard.clear();
        popups->Requests.clear();
        model->LevelType = type;
        Battle();
        const int64_t lost = Engine::Time::FrameCount();
        Dispatch(BattleEvents::Failed);
        Seconds(2.0f);
        EXPECT_EQ(popups->Types(), std::vector<std::string>{"Fail"}) << ToString(type);
        EXPECT_NEAR(static_cast<double>(FrameOf("Failed RegularFight") - lost), 15.0, 1.0) << ToString(type);
    }
    // With the interface shown the boss level waits its own delay.
    model->IsEnabledUI = true;
    heard.clear();
    Battle();
    const int64_t lost = Engine::Time::FrameCount();
    // The level type is still Boss from the loop's last turn, so 1.5 s * 60 = 90 frames are due.
    // This event reports BossFight, where BattleEvents::Failed on the same level type reported
    // RegularFight.
    Dispatch(BigBossEvents::BattleFailed);
    Seconds(2.0f);
    EXPECT_NEAR(static_cast<double>(FrameOf("Failed BossFight") - lost), 90.0, 1.0);
}

TEST_F(GameLoopTest, ARestartDuringTheFailureDelayDropsThePopupAndTheEvent) {
    Start();
    Run();
    context->DispatchEvent(GameEvents::HeroDead, FailType::Hammer);
    runtime.RunFrames(10);
    Dispatch(LevelEvents::Restart);
    Seconds(2.0f);
    EXPECT_TRUE(popups->Requests.empty());
    EXPECT_TRUE(heard.empty());
}

TEST_F(GameLoopTest, ALostBattleReportsTheFightByLevelTypeAndArenasLeft) {
    struct Case {
        LevelType Type;
        size_t Arenas;
        FailType Expected;
    };
    // In a gym the arenas left tell the fight: 3 is the first, 2 the second, 1 the third. Counts
    // outside that range take the nearer end, so 0 counts as the third and 5 as the first. A boss
    // level lost through this path counts as a regular fight.
    const Case table[] = {{LevelType::Regular, 1, FailType::RegularFight}, {LevelType::Boss, 1, FailType::RegularFight},
                          {LevelType::Gym, 3, FailType::GymFirstFight},    {LevelType::Gym, 2, FailType::GymSecondFight},
                          {LevelType::Gym, 1, FailType::GymThirdFight},    {LevelType::Gym, 0, FailType::GymThirdFight},
                          {LevelType::Gym, 5, FailType::GymFirstFight}};
    for (const Case& c : table) {
        GameModel model;
        model.LevelType = c.Type;
        model.ActiveArenasData.resize(c.Arenas);
        EXPECT_EQ(GameLoopController::GetBattleFailType(model), c.Expected) << ToString(c.Type) << " " << c.Arenas;
    }
    // A lost gym fight with no arena left still fails.
    Start();
    model->LevelType = LevelType::Gym;
    model->ActiveArenasData.clear();
    Battle();
    Dispatch(BattleEvents::Failed);
    Seconds(1.0f);
    EXPECT_EQ(Names(), std::vector<std::string>{"Failed GymThirdFight"});
}

TEST_F(GameLoopTest, TheNextLevelLoadsInTheFrameTheQueueIsFoundEmpty) {
    Start();
    popups->Empty = false;
    Dispatch(LevelEvents::Next);
    runtime.RunFrames(5);
    EXPECT_EQ(model->LevelNumber(), 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_GE(popups->EmptyQueries, 5);
    popups->Empty = true;
    // Taken before any frame is run, so the change is noticed in the very next one, emptied + 1;
    // the two frames after it show that Load is not sent twice.
    const int64_t emptied = Engine::Time::FrameCount();
    runtime.RunFrames(3);
    EXPECT_EQ(model->LevelNumber(), 1);
    ASSERT_EQ(Names(), std::vector<std::string>{"Load"});
    EXPECT_EQ(heard[0].Frame, emptied + 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[Level] Next"));
}

TEST_F(GameLoopTest, ARestartDropsTheNextLevelWait) {
    Start();
    popups->Empty = false;
    Dispatch(LevelEvents::Next);
    runtime.RunFrames(2);
    Dispatch(LevelEvents::Restart);
    // Had the wait lived on, the next frame would find the queue empty, raise the number to 1 and
    // send Load, as in the test above.
    popups->Empty = true;
    runtime.RunFrames(3);
    EXPECT_EQ(model->LevelNumber(), 0);
    EXPECT_TRUE(heard.empty());
}

} // namespace

namespace {

// A good monster of the level as the failure sees it: a body at a point and a state.
class StandingMonster : public Engine::Behaviour<StandingMonster>, public IMonsterBodyView {
public:
    StandingMonster() = default;
    StandingMonster(const StandingMonster&) = default;
    Engine::Transform* GetHeadPoint() override { return &GetTransform(); }
    // Both bases know this name, so the override settles it. The call is qualified because a plain
    // GetTransform() would call this method again without end.
    Engine::Transform& GetTransform() override { return Engine::Component::GetTransform(); }
    bool IsBoss() const override { return false; }
    Engine::Transform* GetShotPoint() override { return &GetTransform(); }
    void SetSize(MonsterSize) override {}
};

// Builds a monster on a scene object of its own, which holds the view; the data gets a plain
// pointer to it. On the straight road of the test below, z is also the distance along the road.
MonsterDataPtr Monster(MonsterType type, MonsterState state, float z = 0.0f) {
    auto* view = Engine::GameObject::Create("Monster")->AddComponent<StandingMonster>();
    view->GetTransform().SetPosition(Engine::Vector3(0.0f, 0.0f, z));
    auto data = std::make_shared<MonsterData>(type, view, std::make_shared<MonsterModel>(type));
    data->Model()->State = state;
    return data;
}

} // namespace

TEST_F(GameLoopTest, ALostBattleOffersAVideoOnlyWhenTheRevivalWouldBringSomeoneBack) {
    // A straight line of length 100 from the origin along z: a monster at z = 30 stands at
    // distance 30 and can be compared with the hero's 90.
    Engine::Spline spline(Engine::SplineType::Linear, 10, {Engine::SplinePoint(Engine::Vector3(0.0f)),
                                                           Engine::SplinePoint(Engine::Vector3(0.0f, 0.0f, 100.0f))});
    road->SetSpline(*Engine::GameObject::Create("Road")->AddComponent<Engine::SplineComponent>(std::move(spline)));
    struct Case {
        const char* Name;
        std::vector<MonsterDataPtr> Good;
        size_t Enemies;
        bool Revivable;
    };
    // A member that died, in the battle or on the track, can be brought back; an idle one only
    // from a gate behind the hero at 90, so 30 counts and 95 does not. The last row has the same
    // gate at 30 but no enemies, and that alone turns the answer.
    const Case table[] = {
        {"no good monster at all", {}, 3, false},
        {"one died in the battle", {Monster(MonsterType::Bat, MonsterState::DeadOnBattle, 90.0f)}, 3, true},
        {"one died on the track", {Monster(MonsterType::Bat, MonsterState::DeadOnTrack, 40.0f)}, 3, true},
        {"one left in its gate behind the hero", {Monster(MonsterType::Bat, MonsterState::Idle, 30.0f)}, 3, true},
        {"one in its gate ahead of the hero", {Monster(MonsterType::Bat, MonsterState::Idle, 95.0f)}, 3, false},
        {"one in its gate, but no enemy to match", {Monster(MonsterType::Bat, MonsterState::Idle, 30.0f)}, 0, false},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.Name);
        GameModel m;
        m.HeroDistance = 90.0f;
        m.GoodMonsters = c.Good;
        for (size_t i = 0; i < c.Enemies; ++i) m.BattleBadMonsters.push_back(Monster(MonsterType::Cactus, MonsterState::Running));
        EXPECT_EQ(GameLoopController::CanBattleRevivalBringBackAnyone(m, *road), c.Revivable);
    }

    // In the flow: with nobody to bring back the failure asks for "Fail"; with a fallen squad
    // member, for "Revive". A death on the track always offers the video.
    Start();
    model->HeroDistance = 90.0f;
    model->BattleBadMonsters = {Monster(MonsterType::Cactus, MonsterState::Running)};
    Battle();
    Dispatch(BattleEvents::Failed);
    Seconds(1.0f);
    EXPECT_EQ(popups->Types(), std::vector<std::string>{"Fail"});
    EXPECT_EQ(Names(), std::vector<std::string>{"Failed RegularFight"});
    popups->Requests.clear();
    model->GoodMonsters = {Monster(MonsterType::Bat, MonsterState::DeadOnBattle, 90.0f)};
    // No new attempt is begun: unlike a win, a second failure in the same attempt is answered
    // again.
    Dispatch(BattleEvents::Failed);
    Seconds(1.0f);
    EXPECT_EQ(popups->Types(), std::vector<std::string>{"Revive"});
    popups->Requests.clear();
    // Emptied again so that the Revive that follows can come only from the death on the track.
    model->GoodMonsters.clear();
    context->DispatchEvent(GameEvents::HeroDead, FailType::Saw);
    Seconds(1.0f);
    EXPECT_EQ(popups->Types(), std::vector<std::string>{"Revive"});
}
