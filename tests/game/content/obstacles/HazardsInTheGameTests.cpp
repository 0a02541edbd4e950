// The game as it runs: "Main" built, its context initialised, and the first regular level laid
// with every hazard by the level controller itself.
#include "game/run/obstacles/DamageableWallView.h"
#include "game/run/obstacles/ObstacleKinds.h"
#include "game/run/obstacles/SpikesViews.h"
#include "game/run/obstacles/WallView.h"
#include "game/shell/services/factories/ObjectsFactory.h"
#include "tests/game/content/level/RunningGame.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace Game;
using namespace Game::Events;
using Engine::Vector3;

namespace {

class HazardsInTheGame : public RunningGame::Fixture {
protected:
    HazardsInTheGame() : Fixture("hazards") {}

    // The first regular level (a straight road along +z) with an axe in the hero's way first, then
    // one of every other hazard.
    static void AddHazards(LevelData& level) {
        auto obstacle = [](ObstacleType type, float x, float z) {
            ObstacleLevelData data;
            data.Type = type;
            data.Position = Vector3(x, 0.0f, z);
            return data;
        };
        level.Obstacles = {obstacle(ObstacleType::Axe, 0.0f, 10.0f),        obstacle(ObstacleType::RailColumn, 0.0f, 30.0f),
                           obstacle(ObstacleType::Hammer, 0.0f, 34.0f),     obstacle(ObstacleType::Saw, 2.0f, 38.0f),
                           obstacle(ObstacleType::Column, -2.0f, 42.0f),    obstacle(ObstacleType::Rotator, 2.0f, 46.0f),
                           obstacle(ObstacleType::RotatorDouble, -2.0f, 50.0f)};
        level.Spikes = {SpikesData{SpikesSize::Small, Vector3(2, 0, 54), Engine::IdentityRotation()},
                        SpikesData{SpikesSize::Medium, Vector3(-1, 0, 56), Engine::IdentityRotation()},
                        SpikesData{SpikesSize::Large, Vector3(0, 0, 58), Engine::IdentityRotation()}};
        level.Walls = {WallLevelData{Vector3(0, 0, 62), Engine::IdentityRotation(), 3},
                       WallLevelData{Vector3(0, 0, 66), Engine::IdentityRotation(), 6}};
    }

    GameContext& Start() {
        return Fixture::Start([](LevelsSettings& levels) { AddHazards(levels.RegularLevels.at(0)); });
    }
};

TEST_F(HazardsInTheGame, TheLevelIsLaidWithEveryHazardReusedOnTheNextLoadAndTheAxeFellsALoneHero) {
    GameContext& context = Start();
    auto obstacles = context.GetInstance<std::vector<ObstacleView*>>();
    auto walls = context.GetInstance<std::vector<DamageableWallView*>>();
    auto factory = context.GetInstance<ObjectsFactory>();
    Engine::Transform& obstaclesLayer = factory->GetLayer(ObjectsFactory::Layer::Obstacles).GetTransform();
    Engine::Transform& wallsLayer = factory->GetLayer(ObjectsFactory::Layer::Walls).GetTransform();

    ASSERT_EQ(obstacles->size(), 7u);
    EXPECT_EQ((*obstacles)[0]->Type(), ObstacleType::Axe);
    EXPECT_EQ(obstaclesLayer.GetComponentsInChildren<SpikesBaseView>().size(), 3u);
    ASSERT_EQ(walls->size(), 2u);
    EXPECT_EQ((*walls)[1]->CurrentCount(), 6);
    EXPECT_EQ((*walls)[0]->CachedPositions().size(), (*walls)[0]->bricks.size()) << "cached at the load";
    EXPECT_NE(context.GetInstance<WallsView>(), nullptr);
    const int madeObstacles = obstaclesLayer.ChildCount();
    const int madeWalls = wallsLayer.ChildCount();
    EXPECT_EQ(madeObstacles, 10);
    EXPECT_EQ(madeWalls, 2);

    // The next load: at the clearing every hazard is back in its pool, then the same ones return.
    const std::set<ObstacleView*> first(obstacles->begin(), obstacles->end());
    bool allIdle = false;
    probe->OnCleared = [&] {
        allIdle = obstacles->empty() && walls->empty();
        for (Engine::Transform* layer : {&obstaclesLayer, &wallsLayer})
            for (const auto& child : layer->GetGameObject().Children()) allIdle = allIdle && !child->ActiveSelf();
    };
    context.DispatchEvent(LevelEvents::Load);
    WaitFor("Loaded");
    EXPECT_TRUE(allIdle);
    EXPECT_EQ(std::set<ObstacleView*>(obstacles->begin(), obstacles->end()), first);
    EXPECT_EQ(obstaclesLayer.ChildCount(), madeObstacles);
    EXPECT_EQ(wallsLayer.ChildCount(), madeWalls);

    // The hero runs off with nobody in his squad: the axe is the end of him.
    context.DispatchEvent(GameEvents::CanvasPressed);
    for (int i = 0; i < 600 && !probe->Dead; ++i) runtime.RunFrame();
    EXPECT_EQ(probe->Dead, std::optional<FailType>(FailType::Axe));
}

TEST_F(HazardsInTheGame, AFrameOfALevelFullOfHazardsAllocatesNothing) {
    GameContext& context = Start();
    (void)context;
    // Every obstacle is driven (and the column and saw spin) each frame while the hero waits.
    runtime.RunFrames(120);
    Support::AllocationScope scope;
    runtime.RunFrames(300);
    EXPECT_EQ(scope.Allocations(), 0u) << scope.Bytes() << " bytes";
}

} // namespace
