/*
 * Steps the battle controller through arena battles frame by frame and checks which events it
 * sends, in what order and on which frame. The tests fill a shared model with monsters, send an
 * event such as ArenaReached into the context and run frames; the controller reads the model, and
 * a recorder in the same context notes what comes back in a list the tests compare. Monsters have
 * to be in the model before the battle starts, and a death has to be written into the monster
 * before MonsterDeath goes out.
 */
#include "engine/app/Runtime.h"
#include "engine/time/Time.h"
#include "game/run/battle/BattleController.h"
#include "game/run/flow/LevelStateController.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "tests/game/run/flow/FlowTestSupport.h"
#include "tests/game/run/monsters/StandInMonsters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Game;
using namespace Game::Events;

namespace {

// What the battle tells the rest of the game, with the frame each came in.
class BattleRecorder : public Corvane::Essence::Controller {
public:
    // The list belongs to the fixture and is held here by bare pointer, so it has to outlive the
    // recorder.
    explicit BattleRecorder(std::vector<FlowTest::Heard>* heard) : _heard(heard) {
        Listen(BattleEvents::Started, "Started");
        Listen(BattleEvents::Failed, "Failed");
        Listen(BattleEvents::RunBattleWin, "RunBattleWin");
        Listen(BattleEvents::Win, "Win");
        Listen(BattleEvents::FlawlessVictory, "FlawlessVictory");
        Listen(MonsterEvents::Attack, "Attack");
    }

private:
    void Listen(const Corvane::Essence::CorvaneEvent<>& event, std::string name) {
        // The name is copied into the callback, which outlives this call; the frame number is read
        // when the event arrives, not when the listener is added.
        AddListener(event, Corvane::Signals::Callback<>([this, name] { _heard->push_back({name, Engine::Time::FrameCount()}); }));
    }
    std::vector<FlowTest::Heard>* _heard;
};

// The battle controller beside the level-state controller, over stand-in monsters built by the
// real factory; the popups manager is the flow tests' fake.
class BattleTest : public StandIn::StandInFixture {
protected:
    void SetUp() override {
        StandInFixture::SetUp();
        // A fixed step makes frame counts stand for time: 60 frames are one second, which
        // Seconds() and the frame comparisons rely on.
        runtime.SetFrameDelta(1.0 / 60.0);
        settings->HeroLoosingDelay = 1.0f;
        settings->PauseDelay = 0.2f;
        settings->ShotDelay = 0.1f;
        settings->ShotDuration = 0.2f;
        settings->ShotHeight = 1.0f;
        settings->RotationDuration = 0.1f;
        // Half a second is 30 frames, the gap the revival test expects between Revive and Started.
        settings->ReviveDelay = 0.5f;
        settings->BattleDelay = 1.5f;
        settings->MaxShotDelay = 0.0f;
        // Both damage values exceed the 100 health that Make gives, so one hit is enough to fell a
        // monster.
        settings->RegularDamageValue = 150.0f;
        settings->FirstLevelDamageValue = 150.0f;
        // A single arena makes it the last one, a condition for the upgrade offer; the offer test
        // resizes this list to change that.
        model->ActiveArenasData = {ArenaTransformData(Engine::Vector3(0.0f, 0.0f, 50.0f), Engine::IdentityRotation())};
        model->HeroPosition = Engine::Vector3(0.0f, 0.0f, 45.0f);
        context = Engine::GameObject::Create("Context")->AddComponent<FlowTest::Context>();
        context->Add(std::make_shared<LevelStateController>(model));
        battle = std::make_shared<BattleController>(model, settings, popups, std::make_shared<GymLevelSettings>());
        context->Add(battle);
        context->Add(std::make_shared<BattleRecorder>(&heard));
        context->Initialize();
        // These two events leave the level in its running state, from which ArenaReached can lead
        // to a battle.
        context->DispatchEvent(LevelEvents::Loaded);
        context->DispatchEvent(LevelEvents::Started);
    }
    void TearDown() override {
        // The time scale is global, and one test halves it; left alone it would slow whichever
        // test runs next.
        Engine::Time::SetTimeScale(1.0f);
        StandInFixture::TearDown();
    }

    // Build appends to the fixture's list, so the new monster is its last entry. Type and size
    // make no difference to health here: everyone starts at 100 of 100.
    MonsterDataPtr Make(MonsterType type, MonsterCategory category, MonsterState state, MonsterSize size) {
        Build(type, category);
        MonsterDataPtr data = built.back();
        data->SetSize(size);
        data->Model()->State = state;
        data->Model()->TotalHealth = 100.0f;
        data->Model()->SetHealth(100.0f);
        return data;
    }
    // The same pointer goes into both lists, so clearing one leaves the monster in the other. The
    // default size, Large, cannot grow, which keeps the upgrade offer out of tests that are not
    // about it.
    MonsterDataPtr Squad(MonsterType type, MonsterState state = MonsterState::Battle, MonsterSize size = MonsterSize::Large) {
        MonsterDataPtr data = Make(type, MonsterCategory::Good, state, size);
        model->SquadMonsters.push_back(data);
        model->GoodMonsters.push_back(data);
        return data;
    }
    // The order of these calls is the order of BattleBadMonsters, and so the index that
    // ChooseOpponent works with.
    MonsterDataPtr Enemy(MonsterType type, MonsterState state = MonsterState::Battle) {
        MonsterDataPtr data = Make(type, MonsterCategory::Bad, state, MonsterSize::Small);
        model->BadMonsters.push_back(data);
        model->BattleBadMonsters.push_back(data);
        return data;
    }
    // Health and state change before the event because the controller looks at the fighters while
    // handling it: IsOutcomeScheduled() can already be true when this returns.
    void Kill(const MonsterDataPtr& monster) {
        monster->Model()->SetHealth(0.0f);
        monster->Model()->State = MonsterState::DeadOnBattle;
        context->DispatchEvent(BattleEvents::MonsterDeath);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const FlowTest::Heard& h : heard) names.push_back(h.Name);
        return names;
    }
    // Gives the first match, or -1 if the event was not heard; the callers also compare Names(),
    // which tells the two apart.
    int64_t FrameOf(const std::string& name) const {
        for (const FlowTest::Heard& h : heard) {
            if (h.Name == name) return h.Frame;
        }
        return -1;
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so 1.5 gives 90. The count ignores
    // the time scale.
    void Seconds(float seconds) { runtime.RunFrames(static_cast<int64_t>(seconds * 60.0f + 0.5f)); }
    // Reached the arena with everyone at their places and no offer to make: the battle runs.
    void StartRunningBattle() {
        context->DispatchEvent(GameEvents::ArenaReached);
        runtime.RunFrames(2);
        // A failed ASSERT leaves this helper but not the test that called it. The list is cleared
        // afterwards, so callers see what follows Started and not Started itself.
        ASSERT_EQ(model->LevelState, LevelState::Battle);
        heard.clear();
    }

    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<BattleSettings> settings = std::make_shared<BattleSettings>();
    std::shared_ptr<FlowTest::FakePopups> popups = std::make_shared<FlowTest::FakePopups>();
    std::shared_ptr<BattleController> battle;
    FlowTest::Context* context = nullptr;
    std::vector<FlowTest::Heard> heard;
};

} // namespace

TEST_F(BattleTest, TheBattleWaitsForTheApproachThenForTheUpgradeOffer) {
    // Small, so that there is something to upgrade, and still walking, so that the monster holds
    // the battle back as well as the hero does.
    MonsterDataPtr walker = Squad(MonsterType::Bat, MonsterState::ArenaReaching, MonsterSize::Small);
    Enemy(MonsterType::Cactus);
    model->HeroState = HeroState::ArenaReaching;
    context->DispatchEvent(GameEvents::ArenaReached);
    runtime.RunFrames(10);
    // The hero alone has arrived now; ten more frames show that this is not enough.
    model->HeroState = HeroState::Running;
    runtime.RunFrames(10);
    EXPECT_TRUE(heard.empty()); // the monster still walks
    EXPECT_TRUE(popups->Requests.empty());
    walker->Model()->State = MonsterState::Battle;
    popups->Empty = false; // the offer stays on screen
    runtime.RunFrames(2);
    EXPECT_EQ(popups->Types(), std::vector<std::string>{"MonstersUpgrade"});
    runtime.RunFrames(30);
    EXPECT_TRUE(heard.empty());
    popups->Empty = true;
    // Taken before the next frame runs, so the battle has to start at most one frame after the
    // popup closes.
    const int64_t closed = Engine::Time::FrameCount();
    runtime.RunFrames(2);
    EXPECT_EQ(Names(), std::vector<std::string>{"Started"});
    EXPECT_LE(FrameOf("Started") - closed, 1);
    EXPECT_EQ(model->LevelState, LevelState::Battle);
}

TEST_F(BattleTest, TheUpgradeIsOfferedOnlyBeforeTheLastArenaToASquadThatCanGrow) {
    struct Case {
        const char* Name;
        MonsterSize Size;
        size_t Arenas;
        bool Offered;
    };
    const Case table[] = {{"small squad, last arena", MonsterSize::Small, 1, true},
                          {"all large", MonsterSize::Large, 1, false},
                          {"gym, arenas to come", MonsterSize::Small, 2, false}};
    Enemy(MonsterType::Cactus);
    for (const Case& c : table) {
        SCOPED_TRACE(c.Name);
        // The case before ended in a battle; Restart and Started bring the level back to the run
        // so that ArenaReached counts again.
        context->DispatchEvent(LevelEvents::Restart);
        context->DispatchEvent(LevelEvents::Started);
        model->SquadMonsters.clear();
        Squad(MonsterType::Bat, MonsterState::Battle, c.Size);
        // Growing the list to two adds a default arena, which is enough to make the current one
        // not the last.
        model->ActiveArenasData.resize(c.Arenas);
        popups->Requests.clear();
        heard.clear();
        context->DispatchEvent(GameEvents::ArenaReached);
        runtime.RunFrames(3);
        EXPECT_EQ(popups->Requests.size(), c.Offered ? 1u : 0u);
        // The battle starts in each case: the fake popup closes at once, so an offer does not hold
        // it up.
        EXPECT_EQ(Names(), std::vector<std::string>{"Started"});
    }
}

TEST_F(BattleTest, TheOutcomeComesOneSecondOfRealTimeAfterTheLastDeathAndOnlyOnce) {
    MonsterDataPtr ally = Squad(MonsterType::Bat);
    MonsterDataPtr first = Enemy(MonsterType::Cactus);
    MonsterDataPtr second = Enemy(MonsterType::Cat);
    StartRunningBattle();
    // At half speed a wait in game time would take 120 frames, so the 60 expected below can tell
    // the two clocks apart.
    Engine::Time::SetTimeScale(0.5f); // the wait is real time
    Kill(first);
    // Longer than the one-second wait, so an outcome wrongly scheduled by the first death would
    // have shown up.
    Seconds(1.5f);
    EXPECT_TRUE(heard.empty());
    const int64_t last = Engine::Time::FrameCount();
    Kill(second);
    runtime.RunFrames(20);
    // Shots still in flight bring the squad down within that second: nothing more is scheduled.
    Kill(ally);
    // The ally falls 20 frames into the wait. A second outcome would come at about frame 80, well
    // inside the 140 frames covered by now.
    Seconds(2.0f);
    EXPECT_EQ(Names(), std::vector<std::string>{"RunBattleWin"});
    EXPECT_NEAR(static_cast<double>(FrameOf("RunBattleWin") - last), 60.0, 1.0);
    EXPECT_EQ(model->LevelState, LevelState::Battle); // a won running battle leaves the state alone
}

TEST_F(BattleTest, BothSidesDeadIsALossAndDeathsOutsideTheBattleAreNotChecked) {
    MonsterDataPtr ally = Squad(MonsterType::Bat);
    MonsterDataPtr enemy = Enemy(MonsterType::Cactus);
    // On the track (state Gameplay) a death schedules nothing.
    ally->Model()->State = MonsterState::DeadOnBattle;
    enemy->Model()->State = MonsterState::DeadOnBattle;
    context->DispatchEvent(BattleEvents::MonsterDeath);
    Seconds(1.5f);
    EXPECT_TRUE(heard.empty());
    ally->Model()->State = MonsterState::Battle;
    enemy->Model()->State = MonsterState::Battle;
    StartRunningBattle();
    // Set without an event, so the single MonsterDeath sent by Kill finds both sides down. The
    // ally keeps its 100 health: the expected loss shows that the state decides who is dead.
    ally->Model()->State = MonsterState::DeadOnBattle;
    Kill(enemy);
    Seconds(1.5f);
    EXPECT_EQ(Names(), std::vector<std::string>{"Failed"});
    EXPECT_EQ(model->LevelState, LevelState::FailedInBattle);
}

TEST_F(BattleTest, AnOutcomeOfTheLastAttemptIsDroppedAfterARestartALoadOrAClear) {
    for (const Corvane::Essence::CorvaneEvent<>* reset : {&LevelEvents::Restart, &LevelEvents::Load, &LevelEvents::Clear}) {
        // Squad and Enemy each fill two lists, so all four are emptied; the dead ally of the
        // previous pass must not count in this one.
        model->SquadMonsters.clear();
        model->GoodMonsters.clear();
        model->BadMonsters.clear();
        model->BattleBadMonsters.clear();
        context->DispatchEvent(LevelEvents::Restart);
        context->DispatchEvent(LevelEvents::Started);
        MonsterDataPtr ally = Squad(MonsterType::Bat);
        Enemy(MonsterType::Cactus);
        StartRunningBattle();
        Kill(ally);
        ASSERT_TRUE(battle->IsOutcomeScheduled());
        // Half of the one-second wait, so the reset lands while the outcome is still pending; the
        // two seconds afterwards go well past its due time.
        runtime.RunFrames(30);
        context->DispatchEvent(*reset);
        EXPECT_FALSE(battle->IsOutcomeScheduled());
        Seconds(2.0f);
        EXPECT_TRUE(heard.empty());
    }
    // The next attempt's battle schedules its own outcome.
    context->DispatchEvent(LevelEvents::Started);
    // The ally killed in the last pass has to go, or the squad would start with a dead member.
    model->SquadMonsters.clear();
    MonsterDataPtr ally = Squad(MonsterType::Bird);
    StartRunningBattle();
    Kill(ally);
    Seconds(1.5f);
    EXPECT_EQ(Names(), std::vector<std::string>{"Failed"});
}

TEST_F(BattleTest, AnEmptySquadWatchesTheLivingEnemiesFireAndTheLevelFails) {
    Enemy(MonsterType::Cactus);
    Enemy(MonsterType::Cat);
    MonsterDataPtr fallen = Enemy(MonsterType::Bird);
    // Dead by state but still in the list: three enemies with two Attack events show that it is
    // passed over.
    fallen->Model()->State = MonsterState::DeadOnBattle;
    const int64_t reached = Engine::Time::FrameCount();
    context->DispatchEvent(GameEvents::ArenaReached);
    Seconds(2.0f);
    // Two shots (pause 0.2 + aim 0.1 + flight 0.2 each), then the failure a second after the approach.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Attack", "Attack", "Failed"}));
    // Each shot takes 0.2 + 0.1 + 0.2 = 0.5 s, so two of them end at 1.0 s, which is frame 60.
    EXPECT_NEAR(static_cast<double>(FrameOf("Failed") - reached), 60.0, 2.0);
    EXPECT_EQ(model->LevelState, LevelState::FailedInBattle);
}

TEST_F(BattleTest, ARevivalInBattleStartsTheBattleAgainAndOneOnTheTrackDoesNot) {
    MonsterDataPtr ally = Squad(MonsterType::Bat);
    Enemy(MonsterType::Cactus);
    StartRunningBattle();
    Kill(ally);
    Seconds(1.5f);
    ASSERT_EQ(Names(), std::vector<std::string>{"Failed"});
    heard.clear();
    // The squad as the monsters controller revives it.
    ally->Model()->State = MonsterState::Battle;
    const int64_t revived = Engine::Time::FrameCount();
    context->DispatchEvent(LevelEvents::Revive);
    Seconds(1.0f);
    EXPECT_EQ(Names(), std::vector<std::string>{"Started"});
    EXPECT_NEAR(static_cast<double>(FrameOf("Started") - revived), 30.0, 1.0);

    heard.clear();
    // A death by a saw replaces the battle failure as the last one, so the Revive after it must
    // not start a battle. One second is twice the revive delay.
    context->DispatchEvent(GameEvents::HeroDead, FailType::Saw);
    context->DispatchEvent(LevelEvents::Revive);
    Seconds(1.0f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(BattleTest, TheTurnBasedBattleChoosesItsOpponentsAndWinsFlawlessly) {
    MonsterDataPtr a = Enemy(MonsterType::Cactus);
    MonsterDataPtr b = Enemy(MonsterType::Cat);
    MonsterDataPtr c = Enemy(MonsterType::Bird);
    a->Model()->SetHealth(50.0f);
    b->Model()->SetHealth(20.0f);
    c->Model()->SetHealth(80.0f);
    const std::vector<MonsterDataPtr>& list = model->BattleBadMonsters;
    using Opponent = BattleController::OpponentType;
    // The monster at the same index wins over the rule: a has 50 health and is chosen although b
    // has 20.
    EXPECT_EQ(BattleController::ChooseOpponent(list, 0, Opponent::Lowest), a); // same index, alive
    b->Model()->State = MonsterState::DeadOnBattle;
    // With b dead its index falls back to the rule among the living, a with 50 and c with 80:
    // Lowest gives a, Highest gives c. Index 5 lies past the end and falls back the same way.
    EXPECT_EQ(BattleController::ChooseOpponent(list, 1, Opponent::Lowest), a);
    EXPECT_EQ(BattleController::ChooseOpponent(list, 1, Opponent::Highest), c);
    EXPECT_EQ(BattleController::ChooseOpponent(list, 5, Opponent::Lowest), a);
    // Zero health rules a monster out even while its state is still Battle, so nobody is left to
    // choose.
    c->Model()->SetHealth(0.0f);
    a->Model()->SetHealth(0.0f);
    EXPECT_EQ(BattleController::ChooseOpponent(list, 5, Opponent::Highest), nullptr);

    // One large ally against one enemy that falls to a single hit.
    model->BadMonsters.clear();
    model->BattleBadMonsters.clear();
    MonsterDataPtr enemy = Enemy(MonsterType::Blossom);
    Squad(MonsterType::Bat);
    // Called directly, without ArenaReached or an approach. The enemy falls to the first shot and
    // gets no turn, so a single Attack is heard and the victory is flawless.
    battle->StartTurnBasedBattle();
    Seconds(4.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Started", "Attack", "FlawlessVictory", "Win"}));
    EXPECT_EQ(enemy->State(), MonsterState::DeadOnBattle);
    EXPECT_LT(enemy->Model()->Health(), BattleController::MinHealth);
}
