/*
 * Loads levels through the level controller and checks what it builds, in what order, and what it
 * cleans up. A load starts with an event and takes some frames; the scene's fakes write their
 * steps to a shared journal whose last entry is "Loaded". The tests then read the lists, model,
 * road and views that the controller shares with the scene. Many tests load twice, because blocks,
 * pickups and hazards are meant to be reused and not made again.
 */
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineComponent.h"
#include "game/run/flow/GameplayRootController.h"
#include "game/run/level/controllers/LevelController.h"
#include "engine/math/Rotation.h"
#include "engine/render/Text3D.h"
#include "game/content/obstacles/ObstaclesContent.h"
#include "game/run/obstacles/DamageableWallView.h"
#include "game/run/obstacles/ObstacleKinds.h"
#include "game/run/obstacles/ObstacleTemplates.h"
#include "game/run/obstacles/SpikesViews.h"
#include "game/run/pickups/CollectableKinds.h"
#include "game/run/level/controllers/MainArenaController.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/settings/gameplay/ArenaSettings.h"
#include "game/shell/settings/gameplay/PrefabsSettings.h"
#include "tests/game/run/level/controllers/LevelTestScene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Game;
using namespace Game::Events;
using Engine::Vector3;

namespace {

// A capacity of 0 means the gate sets none of its own, and the cost of the monster's size is used
// instead.
MonsterGateLevelData Gate(MonsterIndex index, MonsterSize size, float z, int capacity) {
    MonsterGateLevelData gate;
    gate.MonsterIndex = index;
    gate.MonsterSize = size;
    gate.Position = Vector3(0.0f, 0.0f, z);
    gate.Capacity = capacity;
    return gate;
}

class LevelControllerTest : public ::testing::Test, protected LevelTest::Scene {
protected:
    LevelControllerTest() {
        // One gate leaves its capacity at 0 and the other sets 7, so each load covers both ways of
        // choosing it.
        scene.levels->Data.Gates = {Gate(MonsterIndex::First, MonsterSize::Small, 20, 0),
                                    Gate(MonsterIndex::Second, MonsterSize::Medium, 30, 7)};
        scene.levels->Data.SkinPlaceholder.Position = Vector3(1.0f, 0.0f, 40.0f);
        scene.levels->Data.LetterPlaceholder.Position = Vector3(-1.0f, 0.0f, 50.0f);
        // The loader writes to the scene's own journal, so asset loads and spawns end up in one
        // ordered list.
        loader = std::make_shared<LevelTest::FakeLoader>(&scene.journal);
        controller = std::make_shared<LevelController>(*scene.levelView, scene.obstacles, scene.model, scene.levels,
                                                       scene.settings->Get<MonstersSettings>(), scene.monsters, *scene.skin,
                                                       *scene.letter, scene.factory, scene.road, loader, *scene.mainArena);
        scene.context->Add(controller);
        scene.context->Add(std::make_shared<MainArenaController>(*scene.mainArena, scene.model, scene.road,
                                                                 scene.settings->Get<ArenaSettings>()));
        // Both controllers are added before this call. The arena controller belongs here because
        // it works on the same arena view, model and road as the level controller.
        scene.context->Initialize();
    }
    // A load as the game loop asks for it, run to its end.
    void Load(LevelType type) {
        scene.levels->Type = type;
        // The journal must be emptied before the event is sent: a "Loaded" left from an earlier
        // load would end the loop below at once.
        scene.journal.clear();
        scene.good.clear();
        scene.context->DispatchEvent(LevelEvents::Load);
        // Stops as soon as the load reports its end. The limit of 10 frames makes a stuck load
        // show up as a failed check and not as a test that hangs.
        for (int i = 0; i < 10 && (scene.journal.empty() || scene.journal.back() != "Loaded"); ++i) scene.runtime.RunFrame();
    }
    // Counts 60 frames to the second. Adding 0.5 before the cast rounds to the nearest frame, so a
    // product just under 18 still gives 18.
    void Seconds(float seconds) { scene.runtime.RunFrames(static_cast<int64_t>(seconds * 60.0f + 0.5f)); }

    // A reference to the fixture's own base, so these tests spell their access the same way as the
    // one below that makes a scene of its own. It is set before the constructor's body runs, which
    // already uses it.
    LevelTest::Scene& scene = *this;
    Engine::LogCapture log;
    std::shared_ptr<LevelTest::FakeLoader> loader;
    std::shared_ptr<LevelController> controller;
};

using Steps = std::vector<std::string>;

TEST_F(LevelControllerTest, EachLevelTypeSpawnsItsMonstersInOrderAfterTheirAssets) {
    struct Case {
        LevelType Type;
        bool BadTeam;
        bool Companion;
    };
    // BadTeam marks types that also spawn the enemy team; Companion marks those that get one fixed
    // companion in place of the gates' monsters. Unknown has neither and falls back to the gates
    // alone.
    for (const Case& c : {Case{LevelType::Regular, true, false}, Case{LevelType::Gym, true, false}, Case{LevelType::Creative, true, false},
                          Case{LevelType::Boss, true, true}, Case{LevelType::Bonus, false, true},
                          Case{LevelType::Unknown, false, false}}) {
        Load(c.Type);
        // A Regular level gives Clear, Cleared, load, bad team, load, good, good, PreLoaded,
        // Loaded. A Bonus level gives Clear, Cleared, load, good, PreLoaded, Loaded.
        Steps expected{"Clear", "Cleared"};
        if (c.BadTeam) expected.insert(expected.end(), {"load", "bad team"});
        expected.push_back("load");
        size_t spawned = 0;
        // rfind with position 0 matches only at the start of the string, so this counts the
        // entries that begin with "good ".
        for (const std::string& step : scene.journal) spawned += step.rfind("good ", 0) == 0 ? 1 : 0;
        // This check must stand on its own: the expected list is filled up with the number just
        // counted, so a wrong number of monsters would otherwise match itself.
        EXPECT_EQ(spawned, c.Companion ? 1u : 2u) << ToString(c.Type);
        for (size_t i = 0; i < spawned; ++i) expected.push_back("good");
        expected.insert(expected.end(), {"PreLoaded", "Loaded"});
        Steps seen;
        for (const std::string& step : scene.journal) {
            const bool counted = step.rfind("load ", 0) == 0 || step.rfind("good ", 0) == 0; // "load 12", "good Grub"
            seen.push_back(counted ? step.substr(0, 4) : step);
        }
        EXPECT_EQ(seen, expected) << ToString(c.Type);
        EXPECT_EQ(scene.model->LevelType, c.Type);
        if (c.Companion) {
            // ASSERT ends the test here if the size is wrong, before the elements below are read.
            ASSERT_EQ(scene.good.size(), 1u);
            EXPECT_EQ(scene.good[0].Size, MonsterSize::Small);
            EXPECT_EQ(scene.good[0].Position, scene.settings->Get<MonstersSettings>()->CompanionPosition);
            // The companion keeps 0; the cost of its size is not filled in as it is for a gate.
            EXPECT_EQ(scene.good[0].Capacity, 0);
        } else {
            ASSERT_EQ(scene.good.size(), 2u) << ToString(c.Type);
            // The gate's own capacity when above 0, else the cost of its monster's size.
            EXPECT_EQ(scene.good[0].Capacity, scene.settings->Get<MonstersSettings>()->GetCost(MonsterSize::Small));
            EXPECT_EQ(scene.good[1].Capacity, 7);
            EXPECT_EQ(scene.good[1].Size, MonsterSize::Medium);
            EXPECT_EQ(scene.good[1].Position, Vector3(0.0f, 0.0f, 30.0f));
        }
    }
    // Six loads have run by now, yet the level source was initialised a single time.
    EXPECT_EQ(scene.levels->Initialized, 1);
    // Unknown is the last case of the table, so this line was logged by the final load.
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[Level] Load 1 Unknown \"Straight\""));
}

TEST_F(LevelControllerTest, ABuildTakesACopyOfTheRoadAndPlacesThePlaceholdersAndTheArena) {
    Load(LevelType::Regular);
    ASSERT_NE(scene.levelView->Spline(), nullptr);
    // The road's length stands for the copied spline; the arena check below expects the same 100.
    EXPECT_NEAR(scene.road->Length(), 100.0f, 1e-3f);
    EXPECT_EQ(scene.skin->GetTransform().Position(), Vector3(1.0f, 0.0f, 40.0f));
    EXPECT_EQ(scene.letter->GetTransform().Position(), Vector3(-1.0f, 0.0f, 50.0f));
    // The arena at the road's end; its one entry is replaced at every pre-load, not appended.
    EXPECT_NEAR(scene.mainArena->GetTransform().Position().z, 100.0f, 1e-3f);
    // ASSERT guards the read of the first entry on the next line.
    ASSERT_EQ(scene.model->ActiveArenasData.size(), 1u);
    const float centerZ = scene.model->ActiveArenasData[0].Position.z;
    // The centre's local Z was set (to the authored NormalArenaPositionY) before it was read.
    EXPECT_NEAR(centerZ, 100.0f + scene.settings->Get<ArenaSettings>()->NormalArenaPositionY, 1e-3f);
    Load(LevelType::Regular);
    // The second load would make this 2 if the arena's entry were appended.
    EXPECT_EQ(scene.model->ActiveArenasData.size(), 1u);
}

TEST_F(LevelControllerTest, TheFinisherIsLaidAtTheArenaRaisedOnBattleAndResetOnRestart) {
    Load(LevelType::Regular);
    const auto& blocks = controller->RoadBlocks();
    // The reference is taken after the load, which is what fills the list.
    ASSERT_EQ(blocks.size(), 15u);
    Engine::Transform* layer = blocks[0]->Parent();
    ASSERT_NE(layer, nullptr);
    // The blocks hang under a layer that stands 10 beyond the arena's own z of 100, so their local
    // positions count from there.
    EXPECT_NEAR(layer->Position().z, 110.0f, 1e-3f); // the arena's finisher point
    for (size_t i = 0; i < blocks.size(); ++i) {
        // Blocks lie 4 apart, the first at z 4 and the fifteenth at 60, sunk 5 below the road and
        // hidden until the battle.
        EXPECT_EQ(blocks[i]->LocalPosition(), Vector3(0.0f, -5.0f, 4.0f * static_cast<float>(i + 1))) << i;
        EXPECT_FALSE(blocks[i]->GetGameObject().ActiveSelf()) << i;
    }
    scene.context->DispatchEvent(LevelEvents::Started);
    scene.context->DispatchEvent(BattleEvents::Started);
    // The first block is switched on by the event itself, before any frame has run. The others
    // follow at intervals of 0.2 s, since 14 gaps make up 2.8 s.
    EXPECT_TRUE(blocks[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(blocks[1]->GetGameObject().ActiveSelf());
    Seconds(0.3f);
    // After 0.3 of 0.5 s the block has done three fifths of the way: -5 + 0.6 * 5 = -2. One frame
    // moves it about 0.17, so the tolerance allows for being one frame off.
    EXPECT_NEAR(blocks[0]->LocalPosition().y, -2.0f, 0.2f); // 0.3 s of its 0.5 s rise
    // That makes 3.4 s in all, just past the end of the last rise at 2.8 + 0.5 = 3.3 s.
    Seconds(3.1f);                                           // the last starts 2.8 s after the first
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_TRUE(blocks[i]->GetGameObject().ActiveSelf()) << i;
        EXPECT_FLOAT_EQ(blocks[i]->LocalPosition().y, 0.0f) << i;
    }
    // A battle started again after a revive raises nothing further.
    scene.context->DispatchEvent(BattleEvents::Started);
    // Longer than a whole rise of 3.3 s, so a repeat that lifted the blocks by another 5 would
    // have shown by now.
    Seconds(3.5f);
    for (const auto& block : blocks) EXPECT_FLOAT_EQ(block->LocalPosition().y, 0.0f);

    // The road grew while the hero ran on; a restart puts its end back, and the blocks.
    scene.context->DispatchEvent(GameEvents::AlmostSplineEndReached);
    // The event adds another 100 to the road, doubling the length it was loaded with.
    EXPECT_NEAR(scene.road->Length(), 200.0f, 1e-2f);
    scene.context->DispatchEvent(LevelEvents::Restart);
    EXPECT_NEAR(scene.road->Length(), 100.0f, 1e-2f);
    for (size_t i = 0; i < blocks.size(); ++i) {
        // The cached positions share the blocks' indices, so each block is compared with its own
        // resting place.
        EXPECT_EQ(blocks[i]->LocalPosition(), controller->CachedFinisherPositions()[i]) << i;
        EXPECT_FALSE(blocks[i]->GetGameObject().ActiveSelf()) << i;
    }
}

TEST_F(LevelControllerTest, ARestartDuringTheRiseStopsIt) {
    Load(LevelType::Regular);
    scene.context->DispatchEvent(LevelEvents::Started);
    scene.context->DispatchEvent(BattleEvents::Started);
    // One second in, the first three blocks are already up (the third ends at 0.4 + 0.5 = 0.9 s),
    // others are on their way and the rest still wait. The restart has to deal with all three
    // groups.
    Seconds(1.0f);
    scene.context->DispatchEvent(LevelEvents::Restart);
    // The rise would have ended 3.3 s after its start and this wait reaches 4 s, so any movement
    // or delayed start that survived the restart would have changed the blocks.
    Seconds(3.0f);
    for (size_t i = 0; i < controller->RoadBlocks().size(); ++i) {
        EXPECT_EQ(controller->RoadBlocks()[i]->LocalPosition(), controller->CachedFinisherPositions()[i]) << i;
        EXPECT_FALSE(controller->RoadBlocks()[i]->GetGameObject().ActiveSelf()) << i;
    }
}

TEST_F(LevelControllerTest, TheNextLoadReusesTheBlocksAndLaysThemAnew) {
    Load(LevelType::Regular);
    std::vector<Engine::Transform*> first;
    // Raw pointers are kept to compare identity after the next load; they own nothing.
    for (const auto& block : controller->RoadBlocks()) first.push_back(block.Get());
    scene.context->DispatchEvent(BattleEvents::Started);
    Seconds(1.0f);
    // Loads again in the middle of the rise, without a restart first, so the clearing itself must
    // stop the movement.
    Load(LevelType::Regular);
    ASSERT_EQ(controller->RoadBlocks().size(), 15u);
    for (size_t i = 0; i < first.size(); ++i) {
        // Looks for the block anywhere in the first list, because reuse may hand the blocks out in
        // another order.
        EXPECT_NE(std::find(first.begin(), first.end(), controller->RoadBlocks()[i].Get()), first.end()) << i;
        EXPECT_EQ(controller->RoadBlocks()[i]->LocalPosition().y, -5.0f) << i;
    }
    Seconds(3.0f); // the old rise was stopped by the load
    for (const auto& block : controller->RoadBlocks()) EXPECT_EQ(block->LocalPosition().y, -5.0f);
}

TEST_F(LevelControllerTest, GymLevelsShowTheStadiumUntilTheNextClearing) {
    // The stadium is hidden before any load, so the next check proves that the gym level switched
    // it on.
    EXPECT_FALSE(scene.mainArena->_stadium->ActiveSelf());
    Load(LevelType::Gym);
    EXPECT_TRUE(scene.mainArena->_stadium->ActiveSelf());
    Load(LevelType::Regular);
    EXPECT_FALSE(scene.mainArena->_stadium->ActiveSelf());
}

} // namespace

// The gym set names a controller whose module is not bound (the squad avatars' root). Named
// namespace: the registry's declarations must be emitted for the container to look at.
namespace LevelControllerGym {
// Has no behaviour of its own; the test needs a type that can be registered and whose name the
// warning will contain.
class AvatarsRootStandIn : public Corvane::Essence::Controller {};
REFLECT_TYPE(AvatarsRootStandIn, Corvane::Essence::Controller);
} // namespace LevelControllerGym

namespace {

using LevelControllerGym::AvatarsRootStandIn;

class GymRoot : public GameplayRootController {
public:
    using GameplayRootController::GameplayRootController;

protected:
    void RegisterControllers() override { RegisterController<AvatarsRootStandIn>({LevelType::Gym}); }
};

TEST(LevelControllerGym, AGymLevelWithAnUnboundSetControllerStillLoads) {
    // Builds its own scene because the gym root must be added before Initialize, and the fixture's
    // constructor has already made that call.
    LevelTest::Scene scene;
    Engine::LogCapture log;
    auto loader = std::make_shared<LevelTest::FakeLoader>(&scene.journal);
    scene.context->Add(std::make_shared<LevelController>(*scene.levelView, scene.obstacles, scene.model, scene.levels,
                                                         scene.settings->Get<MonstersSettings>(), scene.monsters, *scene.skin,
                                                         *scene.letter, scene.factory, scene.road, loader, *scene.mainArena));
    scene.context->Add(std::make_shared<GymRoot>(scene.model));
    scene.context->Initialize();
    scene.levels->Type = LevelType::Gym;
    scene.context->DispatchEvent(LevelEvents::Load);
    scene.runtime.RunFrames(10);
    ASSERT_FALSE(scene.journal.empty());
    EXPECT_EQ(scene.journal.back(), "Loaded");
    // The missing binding is reported by name as a warning, and the load has still run to its end.
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "AvatarsRootStandIn"));
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

TEST_F(LevelControllerTest, ObjectsArePickupsFromTheFactoryAndHelpersOnlyInTheFirstCycle) {
    // The lists are shared with the factory, which keeps them up to date, so the test can count
    // what a load handed out.
    auto gems = std::make_shared<std::vector<GemView*>>();
    auto balls = std::make_shared<std::vector<BallView*>>();
    Engine::GameObject* gemTemplate = Engine::GameObject::Create("Gem");
    Engine::GameObject* ballTemplate = Engine::GameObject::Create("Ball");
    scene.factory->RegisterFactory(*gemTemplate->AddComponent<GemView>(), ObjectsFactory::Layer::Gems, gems);
    scene.factory->RegisterFactory(*ballTemplate->AddComponent<BallView>(), ObjectsFactory::Layer::Balls, balls);
    auto object = [](LevelObjectType type, float z) {
        ObjectLevelData data;
        data.Type = type;
        data.Position = Vector3(0.0f, 0.0f, z);
        return data;
    };
    // The helper is built as a gem, so five entries give two gems and one ball; the heal gate and
    // the arena add to neither list.
    scene.levels->Data.Objects = {object(LevelObjectType::Gem, 10.0f), object(LevelObjectType::Helper, 12.0f),
                                  object(LevelObjectType::Ball, 14.0f), object(LevelObjectType::HealGate, 16.0f),
                                  object(LevelObjectType::Arena, 18.0f)};
    Load(LevelType::Regular);
    ASSERT_EQ(gems->size(), 2u);
    ASSERT_EQ(balls->size(), 1u);
    // The second gem stands at 12, the helper's place, which shows that the objects are built in
    // the authored order.
    EXPECT_FLOAT_EQ((*gems)[1]->GetTransform().Position().z, 12.0f);
    EXPECT_FLOAT_EQ((*balls)[0]->GetTransform().Position().z, 14.0f);
    // Copied, because the shared list is emptied and filled again by the next load.
    const std::vector<GemView*> made = *gems;
    // Past the first cycle the helper is left out; the gem comes back from the pool.
    scene.levels->FirstCycle = false;
    Load(LevelType::Regular);
    ASSERT_EQ(gems->size(), 1u);
    // Either of the two earlier gems will do: the test asks that the gem is reused, not which one
    // the pool gives back.
    EXPECT_TRUE((*gems)[0] == made[0] || (*gems)[0] == made[1]);
    // A reused gem must be placed anew; it may be the one that stood at 12 before.
    EXPECT_FLOAT_EQ((*gems)[0]->GetTransform().Position().z, 10.0f);
}

TEST_F(LevelControllerTest, HazardsAreLaidFromTheFactoryAndComeBackFromItsPoolsOnTheNextLoad) {
    Content::ObstaclesContent::RegisterAssets();
    auto walls = std::make_shared<std::vector<DamageableWallView*>>();
    // The moving obstacles go to the same list the level controller was given, while the walls get
    // a list made here.
    const auto templates = RegisterObstacleTemplates(*scene.factory, *scene.settings->Get<PrefabsSettings>(),
                                                     ObstacleLists{scene.obstacles, walls});
    // A turn of 30 degrees, so that an object left unrotated is told apart from one that was
    // placed properly.
    const Engine::Quaternion yaw = Engine::Rotation::Euler(0.0f, 30.0f, 0.0f);
    auto obstacle = [&](ObstacleType type, float z, bool flipped, bool inverted) {
        ObstacleLevelData data;
        data.Type = type;
        data.Position = Vector3(0.0f, 0.0f, z);
        data.Rotation = yaw;
        data.IsFlipped = flipped;
        data.IsInverted = inverted;
        return data;
    };
    LevelData& level = scene.levels->Data;
    // The rail column is inverted but not flipped and the hammer is flipped but not inverted, so
    // mixing up the two flags would be noticed. Nine entries less Unknown and Wall leave seven
    // objects.
    level.Obstacles = {obstacle(ObstacleType::RailColumn, 10, false, true), obstacle(ObstacleType::Hammer, 14, true, false),
                       obstacle(ObstacleType::Saw, 18, false, false),      obstacle(ObstacleType::Unknown, 20, false, false),
                       obstacle(ObstacleType::Column, 22, false, false),   obstacle(ObstacleType::Rotator, 26, true, false),
                       obstacle(ObstacleType::Wall, 28, false, false),     obstacle(ObstacleType::Axe, 30, false, false),
                       obstacle(ObstacleType::RotatorDouble, 34, false, false)};
    level.Spikes = {SpikesData{SpikesSize::Small, Vector3(1, 0, 40), yaw}, SpikesData{SpikesSize::Medium, Vector3(0, 0, 44), yaw},
                    SpikesData{SpikesSize::Large, Vector3(-1, 0, 48), yaw}};
    // The wall counts differ, so the check of the second wall's 5 cannot pass with the first one's
    // 3.
    level.Walls = {WallLevelData{Vector3(0, 0, 52), yaw, 3}, WallLevelData{Vector3(0, 0, 60), yaw, 5}};
    Load(LevelType::Regular);

    // The seven moving kinds in the authored order (Unknown and Wall build nothing), set up and placed.
    ASSERT_EQ(scene.obstacles->size(), 7u);
    const ObstacleType kinds[] = {ObstacleType::RailColumn, ObstacleType::Hammer, ObstacleType::Saw, ObstacleType::Column,
                                  ObstacleType::Rotator, ObstacleType::Axe, ObstacleType::RotatorDouble};
    // The views come through their common base, and their type shows which template each was made
    // from.
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ((*scene.obstacles)[i]->Type(), kinds[i]);
    ObstacleView* rail = (*scene.obstacles)[0];
    EXPECT_TRUE(rail->IsInverted());
    EXPECT_FALSE(rail->IsFlipped());
    // Inverting puts the rail's moving part on the negative side of its offset already at rest,
    // before any frame of movement is judged.
    EXPECT_FLOAT_EQ(rail->_transform.Get()->LocalPosition().x, -ObstacleRailColumnView::OffsetX); // its rest pose
    EXPECT_TRUE((*scene.obstacles)[1]->IsFlipped());
    EXPECT_FLOAT_EQ((*scene.obstacles)[1]->GetTransform().Position().z, 14.0f);
    // Compares the angle between the two rotations, since the quaternion's parts may differ
    // slightly by rounding.
    EXPECT_LT(Engine::Rotation::Angle((*scene.obstacles)[1]->GetTransform().Rotation(), yaw), 0.01f);
    Engine::Transform& obstaclesLayer = scene.factory->GetLayer(ObjectsFactory::Layer::Obstacles).GetTransform();
    EXPECT_EQ(obstaclesLayer.ChildCount(), 10) << "seven obstacles and three spikes";
    // Captures by reference and reads the layer on each call, so the same lambda serves again
    // after the second load.
    auto spikes = [&] {
        std::vector<FailType> fails;
        for (SpikesBaseView* view : obstaclesLayer.GetComponentsInChildren<SpikesBaseView>()) fails.push_back(view->GetFailType());
        return fails;
    };
    // Each size reports its own fail type, which proves that the right template was used for it,
    // in the authored order.
    EXPECT_EQ(spikes(), (std::vector<FailType>{FailType::SpikesSmall, FailType::SpikesMedium, FailType::SpikesLarge}));
    ASSERT_EQ(walls->size(), 2u);
    EXPECT_EQ((*walls)[1]->CurrentCount(), 5);
    // The number shown on the wall must agree with its count, not just the count itself.
    EXPECT_EQ((*walls)[1]->text.Get()->Text(), "5");
    EXPECT_FLOAT_EQ((*walls)[1]->GetTransform().Position().z, 60.0f);
    EXPECT_EQ(scene.factory->GetLayer(ObjectsFactory::Layer::Walls).GetTransform().ChildCount(), 2);

    // The next load hands the same objects out again: nothing new is made.
    const std::set<ObstacleView*> firstObstacles(scene.obstacles->begin(), scene.obstacles->end());
    const std::set<DamageableWallView*> firstWalls(walls->begin(), walls->end());
    // The reused wall is given a different count from the first load, so the second load is not a
    // mere repeat of the same data.
    level.Walls[0].Count = 4;
    Load(LevelType::Regular);
    EXPECT_EQ(std::set<ObstacleView*>(scene.obstacles->begin(), scene.obstacles->end()), firstObstacles);
    EXPECT_EQ(std::set<DamageableWallView*>(walls->begin(), walls->end()), firstWalls);
    // Returned objects stay under their layer, so one made in addition would raise the count above
    // 10.
    EXPECT_EQ(obstaclesLayer.ChildCount(), 10);
    EXPECT_EQ(scene.factory->GetLayer(ObjectsFactory::Layer::Walls).GetTransform().ChildCount(), 2);
    EXPECT_EQ(spikes().size(), 3u);
    EXPECT_EQ(scene.obstacles->size(), 7u) << "the shared list is emptied at the clearing";

    // A level without hazards leaves every pooled one inactive.
    level.Obstacles.clear();
    level.Spikes.clear();
    level.Walls.clear();
    Load(LevelType::Regular);
    // The clearing empties both shared lists and nothing fills them again, although the pooled
    // objects still exist under their layers.
    EXPECT_TRUE(scene.obstacles->empty());
    EXPECT_TRUE(walls->empty());
    for (const auto& child : obstaclesLayer.GetGameObject().Children()) EXPECT_FALSE(child->ActiveSelf());
}

} // namespace
