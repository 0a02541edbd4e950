// "Main" with a generated level, on the null backend: what the level's part of the scene holds
// and how the scenery answers a load.
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/GameObject.h"
#include "game/run/level/RoadSegmentViews.h"
#include "game/run/scenery/CityController.h"
#include "game/run/scenery/CityViews.h"
#include "game/shell/services/factories/ObjectsFactory.h"
#include "tests/game/content/level/MainLevelScene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <glm/geometric.hpp>

#include <memory>
#include <set>
#include <vector>

using namespace Game;

namespace {

class MainLevelSceneTest : public ::testing::Test {
protected:
    ~MainLevelSceneTest() override {
        App::ResetForTests();
        std::filesystem::remove_all(dataDir);
    }
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / ("critterhold_main_level_" + std::to_string(::getpid()));
    Engine::Runtime runtime;
};

} // namespace

TEST_F(MainLevelSceneTest, TheArenaEndsTheGeneratedRoadAndTheSceneryDressesTheLevel) {
    GameContext& context = MainLevelScene::Build(dataDir);
    runtime.RunFrame();
    Engine::GameObject& root = context.GetGameObject();

    auto* level = root.GetComponentInChildren<LevelView>(true);
    const double length = level->Spline()->Length();
    EXPECT_GT(length, 140.0);
    auto* arena = root.GetComponentInChildren<MainArenaView>(true);
    const Engine::Vector3 end = level->Spline()->EvaluatePosition(1.0);
    EXPECT_LT(glm::length(arena->GetTransform().Position() - end), 1e-3f);
    EXPECT_NE(arena->FinisherPoint(), nullptr);

    // The first regular look: the sky, the road strip and its pad, and the arena.
    EXPECT_EQ(Engine::RenderSettings::Current().SkyboxMaterial->Name, "SkyMeadow");
    EXPECT_EQ(level->_splineMesh->SharedMaterial()->Name, "RoadMeadow");
    EXPECT_EQ(root.GetComponentInChildren<RoadStartSegmentView>(true)->MeshRenderer()->SharedMaterial()->Name, "RoadMeadow");
    EXPECT_EQ(arena->MeshRenderer()->SharedMaterial()->Name, "ArenaMeadow");

    // The city: every tile made from "City/Pattern" under the city view, the window around the
    // hero shown.
    auto* city = root.GetComponentInChildren<CityView>(true);
    const auto tiles = city->GetGameObject().GetComponentsInChildren<CityPatternView>(true);
    EXPECT_EQ(tiles.size(), 25u);
    int shown = 0;
    for (CityPatternView* tile : tiles) shown += tile->IsShown() ? 1 : 0;
    EXPECT_EQ(shown, 16);

    // The objects factory makes the templates the settings name, into the bound lists.
    auto factory = context.GetInstance<ObjectsFactory>();
    InfiniteRoadSegmentView* block = factory->Instantiate<InfiniteRoadSegmentView>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetTransform().Parent()->GetGameObject().Name(), "Finisher");
    // Beside the 15 blocks of the first level's finisher road, which the level controller laid.
    EXPECT_EQ(context.GetInstance<std::vector<InfiniteRoadSegmentView*>>()->size(), 16u);
    MiddleArenaView* middle = factory->Instantiate<MiddleArenaView>();
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->_winEffects.size(), 2u);
    EXPECT_EQ(context.GetInstance<std::vector<MiddleArenaView*>>()->size(), 1u);
    factory->Clear();
    EXPECT_TRUE(context.GetInstance<std::vector<MiddleArenaView*>>()->empty());

    // A boss look for the next load, and another city.
    context.GetInstance<GameModel>()->LevelType = LevelType::Boss;
    context.DispatchEvent(Events::LevelEvents::Loaded);
    EXPECT_EQ(Engine::RenderSettings::Current().SkyboxMaterial->Name, "SkyBoss");
}

TEST_F(MainLevelSceneTest, ManyLoadsKeepTheCountOfLiveMeshesFlat) {
    GameContext& context = MainLevelScene::Build(dataDir);
    runtime.RunFrame();
    // Every mesh any filter of the scene draws, remembered weakly across loads.
    std::vector<std::weak_ptr<Engine::Mesh>> seen;
    auto liveAfterFrame = [&] {
        runtime.RunFrame();
        for (Engine::MeshFilter* filter : context.GetGameObject().GetComponentsInChildren<Engine::MeshFilter>(true))
            if (filter->SharedMesh()) seen.push_back(filter->SharedMesh());
        std::set<const Engine::Mesh*> live;
        for (const auto& mesh : seen)
            if (auto held = mesh.lock()) live.insert(held.get());
        return live.size();
    };
    const size_t first = liveAfterFrame();
    for (int load = 0; load < 20; ++load) {
        context.GetInstance<GameModel>()->LevelType = load % 4 == 3 ? LevelType::Boss : LevelType::Regular;
        context.DispatchEvent(load % 2 ? Events::LevelEvents::Restart : Events::LevelEvents::Loaded);
        EXPECT_EQ(liveAfterFrame(), first) << "load " << load;
    }
}

// The road's end runs onto the arena's floor. Drawn at one height the two surfaces fought over the
// depth buffer there (flickering stripes); the drawn floor lies just under the road strip, while
// the floor's collider stays flush with the road.
TEST_F(MainLevelSceneTest, WhereTheRoadRunsOntoTheArenaTheDrawnFloorLiesJustOverTheRoad) {
    GameContext& context = MainLevelScene::Build(dataDir);
    runtime.RunFrame();
    Engine::GameObject& root = context.GetGameObject();
    auto* level = root.GetComponentInChildren<LevelView>(true);
    auto* arena = root.GetComponentInChildren<MainArenaView>(true);
    ASSERT_NE(level, nullptr);
    ASSERT_NE(arena, nullptr);
    const Engine::Vector3 centre = arena->GetTransform().Position();
    // The highest road point over the floor: the floor's ground must cover the road's end.
    Engine::GameObject& road = level->_splineMesh->GetGameObject();
    const auto& strip = road.GetComponent<Engine::MeshFilter>()->SharedMesh();
    ASSERT_NE(strip, nullptr);
    float roadY = -1e9f;
    int overFloor = 0;
    for (const Engine::Vector3& v : strip->Vertices) {
        const Engine::Vector3 w = road.GetTransform().TransformPoint(v);
        if (glm::length(Engine::Vector3(w.x - centre.x, 0.0f, w.z - centre.z)) > 8.0f) continue;
        roadY = std::max(roadY, w.y);
        ++overFloor;
    }
    ASSERT_GT(overFloor, 0) << "the road does not reach the floor";
    auto topOf = [](const Engine::Mesh& mesh, const Engine::Transform& at) {
        float top = -1e9f;
        for (const Engine::Vector3& v : mesh.Vertices) top = std::max(top, at.TransformPoint(v).y);
        return top;
    };
    Engine::GameObject& floor = arena->MeshRenderer()->GetGameObject();
    const float drawnTop = topOf(*floor.GetComponent<Engine::MeshFilter>()->SharedMesh(), floor.GetTransform());
    const float colliderTop = topOf(*floor.GetComponent<Engine::MeshCollider>()->SharedMesh(), floor.GetTransform());
    EXPECT_GT(drawnTop - roadY, 0.01f);
    EXPECT_LT(drawnTop - roadY, 0.1f);
    EXPECT_NEAR(colliderTop, roadY, 1e-3f);
}
