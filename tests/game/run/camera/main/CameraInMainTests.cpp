// The camera in the game scene as the game builds it: "Main" with its composition root, the
// hero on the road of a level file (laid the way the level controller lays one), the default
// character on him, and the level's events dispatched by the test.
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/content/views/CameraView.h"
#include "game/run/hero/HeroView.h"
#include "game/run/level/ArenaViews.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/state/GameModel.h"
#include "tests/game/content/level/MainLevelScene.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using namespace Game;
using namespace Game::Events;
using Engine::Vector3;

namespace {

class CameraInMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.SetFrameDelta(1.0 / 60.0);
        dataDir = std::filesystem::temp_directory_path() / ("critterhold_camera_main_" + std::to_string(::getpid()));
        context = &MainLevelScene::Build(dataDir, "Sample");
        model = context->GetInstance<GameModel>();
        road = context->GetInstance<RoadService>();
        view = context->GetGameObject().GetComponentInChildren<CameraView>();
        hero = context->GetInstance<HeroView>().get();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(hero, nullptr);
        context->DispatchEvent(GameEvents::PlayerStateLoaded); // the default character on the hero
        // The level controller loads the first level again on it: the test's road goes back over
        // it once that load is in, so that no late reset stops the hero's run.
        MainLevelScene::WaitForTheFirstLevel(*context);
        MainLevelScene::LayLevel(*context, "Sample");
    }
    void TearDown() override {
        App::ResetForTests();
        std::filesystem::remove_all(dataDir);
    }

    // The state the camera view shows.
    std::string Shown() const {
        for (const auto& entry : GameEnumEntries(GameCameraType{}))
            if (view->GetCamera(entry.Value) == view->CurrentCamera()) return std::string(entry.Name);
        return "none";
    }

    std::filesystem::path dataDir;
    Engine::Runtime runtime;
    Engine::LogCapture log;
    GameContext* context = nullptr;
    std::shared_ptr<GameModel> model;
    std::shared_ptr<RoadService> road;
    CameraView* view = nullptr;
    HeroView* hero = nullptr;
};

} // namespace

TEST_F(CameraInMainTest, TheStatesFollowARegularLevelAndTheCameraStaysBehindTheRunningHero) {
    std::vector<std::string> states;
    context->DispatchEvent(LevelEvents::Loaded);
    states.push_back(Shown());
    runtime.RunFrames(5);
    context->DispatchEvent(LevelEvents::Started);
    states.push_back(Shown());

    // The real camera, measured in the road's frame at the hero: behind, above, near the middle,
    // looking ahead along the road (once the blend from the idle shot has run).
    float worstLateral = 0.0f;
    for (int frame = 0; frame < 360; ++frame) {
        runtime.RunFrame();
        if (frame < 90) continue;
        const Vector3 heroAt = model->HeroPosition;
        const Vector3 ahead = road->Direction(heroAt);
        const Vector3 right = glm::normalize(glm::cross(Engine::Vectors::Up, ahead));
        const Vector3 camera = view->Camera()->GetTransform().Position();
        const Vector3 fromHero = camera - heroAt;
        const float along = glm::dot(fromHero, ahead);
        ASSERT_LT(along, -6.0f) << frame;
        ASSERT_GT(along, -12.0f) << frame;
        ASSERT_GT(fromHero.y, 5.0f) << frame;
        ASSERT_LT(fromHero.y, 9.0f) << frame;
        worstLateral = std::max(worstLateral, std::abs(glm::dot(fromHero, right)));
        ASSERT_GT(glm::dot(view->Camera()->GetTransform().Forward(), ahead), 0.7f) << frame;
    }
    EXPECT_GT(model->HeroDistance, 45.0f); // he ran: about 9 units a second
    EXPECT_LT(worstLateral, 3.0f);
    EXPECT_NEAR(glm::length(model->CameraPosition - view->Camera()->GetTransform().Position()), 0.0f, 0.5f);

    // The arena at the road's end: the pointer glides there and the battle shot frames it.
    auto* arena = context->GetGameObject().GetComponentInChildren<MainArenaView>(true);
    model->ActiveArenasData = {ArenaTransformData(arena->GetTransform().Position(), arena->GetTransform().Rotation())};
    context->DispatchEvent(GameEvents::ArenaReached);
    states.push_back(Shown());
    runtime.RunFrames(90);
    EXPECT_NEAR(glm::length(view->Pointer()->Position() - arena->GetTransform().Position()), 0.0f, 1e-3f);
    context->DispatchEvent(BattleEvents::Started);
    states.push_back(Shown());
    runtime.RunFrames(60);
    context->DispatchEvent(BattleEvents::RunBattleWin);
    states.push_back(Shown());
    runtime.RunFrames(30);
    EXPECT_EQ(states, (std::vector<std::string>{"Idle", "Running", "Battle", "RunningBattle", "WinBattle"}));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}
