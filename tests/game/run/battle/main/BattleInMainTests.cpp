// The arena battle in the whole game, headless: "Main" as the game builds it, the stand-in
// popups answered, from the start tap to the battle's outcome and what follows it.
#include "engine/random/Random.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/IdTable.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"
#include "game/content/main/MainScene.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/monsters/controllers/MonstersController.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/settings/SettingsContainer.h"
#include "game/shell/settings/gameplay/LevelsSettings.h"
#include "game/shell/startup/App.h"
#include "game/run/pools/Bullet.h"
#include "game/run/pools/BulletPool.h"
#include "game/run/pools/ParticlePool.h"
#include "game/shell/state/GameModel.h"
#include "game/shell/state/PlayerStateData.h"
#include "tests/support/AllocationCounter.h"
#include "tests/game/support/WholeGame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace Game;
using namespace Game::Events;

namespace {

// The events of the battle and the level's end, in the order heard; the popups by the answers
// asked for them.
class EndRecorder : public Corvane::Essence::Controller {
public:
    explicit EndRecorder(std::vector<std::string>* heard) : _heard(heard) {
        // First to hear: a load dispatched from inside the handling of Next comes after it here.
        SetEventsPriority(Corvane::Essence::ControllerEventPriority::High);
        Listen(BattleEvents::Started, "BattleStarted");
        Listen(BattleEvents::RunBattleWin, "RunBattleWin");
        Listen(BattleEvents::Failed, "BattleFailed");
        Listen(MonsterEvents::Attack, "Attack");
        Listen(GameEvents::ShowInterstitial, "ShowInterstitial");
        Listen(LevelEvents::PreCompleted, "PreCompleted");
        Listen(LevelEvents::Completed, "Completed");
        Listen(LevelEvents::Next, "Next");
        Listen(LevelEvents::Restart, "Restart");
        Listen(LevelEvents::Load, "Load");
        AddListener(LevelEvents::Failed, Corvane::Signals::Callback<const FailType&>([this](const FailType& type) {
            _heard->push_back("Failed " + ToString(type));
        }));
    }

private:
    void Listen(const Corvane::Essence::CorvaneEvent<>& event, std::string name) {
        AddListener(event, Corvane::Signals::Callback<>([this, name] { _heard->push_back(name); }));
    }
    std::vector<std::string>* _heard;
};

class BattleInMainTest : public TestSupport::WholeGameTest {
protected:
    BattleInMainTest() : WholeGameTest("critterhold_battle_main") {}
    void SetUp() override {
        StartGame([this] { BeforeBuild(); });
        // The settings loaded now, so a test may change them before the game starts.
        settings = context->GetGameObject().GetComponent<SettingsContainer>();
        settings->Load();
        context->PopupAnswers().Answerer = [this](const std::string& popup) {
            popups.push_back(popup);
            return StandInAnswer::Accept;
        };
    }

    virtual void BeforeBuild() {}

    // Until the level is loaded, with the recorder under the root.
    void LoadFirstLevel() {
        for (int i = 0; i < 1200 && !log.Contains(Engine::LogType::Info, "[Level] Loaded"); ++i) runtime.RunFrame();
        ASSERT_TRUE(log.Contains(Engine::LogType::Info, "[Level] Loaded"));
        context->RootController().AddController(std::make_shared<EndRecorder>(&heard));
        model = context->GetInstance<GameModel>();
    }
    bool RunUntilHeard(const std::string& name, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (std::find(heard.begin(), heard.end(), name) != heard.end()) return true;
            runtime.RunFrame();
        }
        return std::find(heard.begin(), heard.end(), name) != heard.end();
    }
    // The heard events without the shots, which come as they come.
    std::vector<std::string> WithoutShots() const {
        std::vector<std::string> out;
        for (const std::string& name : heard)
            if (name != "Attack") out.push_back(name);
        return out;
    }
    // What a charged monster gate does to the monster it holds (the gates and their charging by
    // the hero's bullets are tested with the gates): it joins the squad.
    void FreeGateMonsters() {
        for (const auto& child : context->RootController().Children()) {
            auto* monsters = dynamic_cast<MonstersController*>(child.get());
            if (!monsters) continue;
            for (const auto& good : monsters->GoodMonstersPool().InUse()) {
                good->AddToSquad();
                context->DispatchEvent(MonsterEvents::Activated);
                context->DispatchEvent(MonsterEvents::Collected);
            }
        }
    }
    static Engine::Vector3 PositionOf(const MonsterDataPtr& monster) {
        return dynamic_cast<MonsterView*>(monster->View())->GetTransform().Position();
    }

    MonstersController* Monsters() const {
        for (const auto& child : context->RootController().Children())
            if (auto* monsters = dynamic_cast<MonstersController*>(child.get())) return monsters;
        return nullptr;
    }

    SettingsContainer* settings = nullptr;
    std::shared_ptr<GameModel> model;
    std::vector<std::string> heard;
    std::vector<std::string> popups;
};

} // namespace

TEST_F(BattleInMainTest, TheSquadFightsAtTheArenaWinsAndTheNextLevelLoads) {
    LoadFirstLevel();
    TapScreen();
    // A second into the run the hero's gun has charged the gate: its monster joins.
    runtime.RunFrames(60);
    FreeGateMonsters();
    ASSERT_EQ(model->SquadMonsters.size(), 1u); // the first level has one monster gate
    // 80 units of road at 9 units a second, the walk to the fight slots, the upgrade offer.
    ASSERT_TRUE(RunUntilHeard("BattleStarted", 30 * 60)) << model->HeroDistance;
    EXPECT_EQ(model->LevelState, LevelState::Battle);
    ASSERT_TRUE(RunUntilHeard("RunBattleWin", 60 * 60));
    for (const MonsterDataPtr& enemy : model->BadMonsters) EXPECT_EQ(enemy->State(), MonsterState::DeadOnBattle);
    EXPECT_FALSE(model->SquadMonsters.empty());
    ASSERT_TRUE(RunUntilHeard("Load", 20 * 60));
    EXPECT_EQ(WithoutShots(), (std::vector<std::string>{"BattleStarted", "RunBattleWin", "ShowInterstitial", "PreCompleted",
                                                        "Completed", "Next", "Load"}));
    // The upgrade offer before the fight (answered: the free evolution of the first level, then
    // the fight), then the claim of "Win".
    EXPECT_EQ(popups, (std::vector<std::string>{"MonstersUpgrade", "Win"}));
    for (int i = 0; i < 600 && !log.Contains(Engine::LogType::Info, "[Level] Load 2"); ++i) runtime.RunFrame();
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[Level] Load 2 Regular \"Level_2\""));
    EXPECT_EQ(model->LevelNumber(), 1);
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

TEST_F(BattleInMainTest, AnEmptySquadAtTheArenaIsShotFailsWithoutAVideoAndRestartsWithTheEnemiesAtTheirSlots) {
    // The first level without its monster gates: nobody can join, and a revive would bring back
    // nobody.
    settings->Get<LevelsSettings>()->RegularLevels.front().Gates.clear();
    LoadFirstLevel();
    ASSERT_TRUE(model->GoodMonsters.empty());
    ASSERT_FALSE(model->BattleBadMonsters.empty());
    std::vector<Engine::Vector3> slots;
    for (const MonsterDataPtr& enemy : model->BadMonsters) slots.push_back(PositionOf(enemy));
    TapScreen();
    ASSERT_TRUE(RunUntilHeard("BattleFailed", 30 * 60)) << model->HeroDistance;
    ASSERT_TRUE(RunUntilHeard("Restart", 10 * 60));
    const size_t enemies = model->BattleBadMonsters.size();
    std::vector<std::string> expected(enemies, "Attack");
    for (const char* name : {"BattleFailed", "Failed RegularFight", "Restart"}) expected.emplace_back(name);
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(popups, std::vector<std::string>{"Fail"});
    EXPECT_EQ(model->LevelState, LevelState::Idle);
    runtime.RunFrames(2);
    ASSERT_EQ(model->BadMonsters.size(), slots.size());
    const float arenaYaw = 0.0f; // the first level's road runs straight along +z
    for (size_t i = 0; i < slots.size(); ++i) {
        const Engine::Vector3 now = PositionOf(model->BadMonsters[i]);
        EXPECT_NEAR(now.x, slots[i].x, 1e-3f) << i;
        EXPECT_NEAR(now.z, slots[i].z, 1e-3f) << i;
        const Engine::Vector3 facing =
            dynamic_cast<MonsterView*>(model->BadMonsters[i]->View())->GetTransform().Rotation() * Engine::Vector3(0, 0, 1);
        // Facing back down the road, toward the coming hero (arena yaw + 180).
        EXPECT_NEAR(facing.z, std::cos(glm::radians(arenaYaw + 180.0f)), 1e-3f) << i;
        EXPECT_EQ(model->BadMonsters[i]->State(), MonsterState::Battle) << i;
    }
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

namespace {

// Counts the road's growth steps.
class RoadGrowthCounter : public Corvane::Essence::Controller {
public:
    RoadGrowthCounter() {
        AddListener(GameEvents::AlmostSplineEndReached, Corvane::Signals::Callback<>([this] { ++Count; }));
    }
    int Count = 0;
};

// The second level played (level number 1), whose enemy team fills all three places.
class LargestBattleTest : public BattleInMainTest {
protected:
    // The pools warm to the most they keep, as a long session has them: how many shots are in the
    // air and how many hits land at once depends on when the volleys fall, and a new most would
    // make objects mid-fight. The effects play once (their particle lists reach their size).
    static void WarmPools() {
        auto& pool = BulletPool::Instance()->Pool();
        std::vector<Bullet*> taken;
        for (int i = pool.CountAll(); i < pool.MaxSize(); ++i) taken.push_back(pool.Get());
        for (Bullet* bullet : taken) pool.Release(bullet);
        for (ParticlePool* effects : {static_cast<ParticlePool*>(BloodPool::Instance()), static_cast<ParticlePool*>(ExplosionPool::Instance())})
            for (int i = effects->Pool().CountAll(); i < effects->Pool().MaxSize(); ++i) effects->Take();
    }
    void BeforeBuild() override {
        PlayerStateData state;
        state.SetDebugLevel(1);
        state.SavePlayerState();
    }
};

} // namespace

TEST_F(LargestBattleTest, TheLargestRunningBattleAllocatesNothingOnceThePoolsAreWarm) {
    if (!Engine::IdTableDetail::KeepsSpares) GTEST_SKIP() << "sanitizer builds give physics records and routine blocks straight back";
    // The volleys are drawn from the global generator: a seeded run is one sequence, so the
    // warm-up meets the largest number of bullets in flight the measured frames meet.
    Engine::Random::InitState(7);
    // The largest squad a level allows (three, each Large: the most guns) from three gates.
    for (LevelData& level : settings->Get<LevelsSettings>()->RegularLevels) {
        ASSERT_FALSE(level.Gates.empty());
        while (level.Gates.size() < 3) {
            MonsterGateLevelData gate = level.Gates.back();
            gate.MonsterIndex = static_cast<MonsterIndex>(level.Gates.size());
            gate.Position.z += 4.0f;
            level.Gates.push_back(gate);
        }
        for (MonsterGateLevelData& gate : level.Gates) gate.MonsterSize = MonsterSize::Large;
    }
    LoadFirstLevel();
    ASSERT_EQ(model->LevelNumber(), 1);
    ASSERT_EQ(model->BattleBadMonsters.size(), 3u) << "a full enemy team";
    WarmPools();
    TapScreen();
    runtime.RunFrames(60);
    FreeGateMonsters();
    ASSERT_EQ(static_cast<int>(model->SquadMonsters.size()), model->MaxSquadSize());
    ASSERT_EQ(model->MaxSquadSize(), 3);
    ASSERT_TRUE(RunUntilHeard("BattleStarted", 30 * 60)) << model->HeroDistance;
    // Nobody falls while it is measured: every fighter gets health for a long fight.
    auto toughen = [](const std::vector<MonsterDataPtr>& fighters) {
        for (const MonsterDataPtr& fighter : fighters) {
            fighter->Model()->TotalHealth = 1.0e7f;
            fighter->Model()->SetHealth(1.0e7f);
        }
    };
    toughen(model->SquadMonsters);
    toughen(model->BattleBadMonsters);
    // Warm: the bullets in flight reach their most, hits, volleys, blood and explosions have all
    // been seen, the health bars are up.
    runtime.RunFrames(900);
    ASSERT_EQ(model->LevelState, LevelState::Battle);
    // The road grows by a stretch when the running fight nears its end (about every ten
    // seconds): rebuilding the spline's samples and the road's mesh is a change that may
    // allocate. Every other frame must allocate nothing.
    auto growth = std::make_shared<RoadGrowthCounter>();
    context->RootController().AddController(growth);
    runtime.RunFrames(2);
    constexpr int Frames = 300;
    uint64_t made = 0;
    int growthFrames = 0;
    {
        Support::AllocationScope allocations;
        int grownAt = -10;
        for (int frame = 0; frame < Frames; ++frame) {
            const uint64_t before = allocations.Allocations();
            const int grown = growth->Count;
            runtime.RunFrame();
            if (growth->Count != grown) grownAt = frame;
            // The growing frame, and the next, where the road's strip renderer rebuilds its mesh.
            if (frame - grownAt <= 1) ++growthFrames;
            else made += allocations.Allocations() - before;
        }
    }
    EXPECT_EQ(made, 0u) << "over " << Frames << " frames, " << growthFrames << " of them growing the road";
    EXPECT_LE(growthFrames, 2);
    EXPECT_EQ(model->LevelState, LevelState::Battle);
    EXPECT_EQ(model->SquadMonsters.size(), 3u);
    for (const MonsterDataPtr& enemy : model->BattleBadMonsters) EXPECT_NE(enemy->State(), MonsterState::DeadOnBattle);
    EXPECT_GT(BulletPool::Instance()->Pool().CountActive(), 0);
    EXPECT_LE(ExplosionPool::Instance()->Pool().CountAll(), ExplosionPool::Instance()->Pool().MaxSize());
    EXPECT_LE(BloodPool::Instance()->Pool().CountAll(), BloodPool::Instance()->Pool().MaxSize());
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}
