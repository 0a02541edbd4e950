#include "engine/app/Runtime.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/SplineComponent.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/main/MainScene.h"
#include "game/content/views/CameraView.h"
#include "game/run/hero/HeroController.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GameModel.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

using namespace Game;
using namespace Game::Events;
using Engine::Vector3;

namespace {

// "Main" as the game builds it, with its composition root initialised.
class CameraInMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::ResetForTests();
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
        dataDir = std::filesystem::temp_directory_path() / ("critterhold_camera_main_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        Engine::PlayerPrefs::SetDataDirectory(dataDir);
        runtime.SetFrameDelta(1.0 / 60.0);
        MainScene::Build(Engine::SceneManager::GetActiveScene());
        context = Engine::GameObject::Find(MainScene::ContextName)->GetComponent<GameContext>();
        for (int i = 0; i < 600 && !context->IsInitialized(); ++i) runtime.RunFrame();
        ASSERT_TRUE(context->IsInitialized());
        // The game loads its first level by itself; the test takes over once it is in place, and
        // plays the hero's part in place of the hero controller.
        for (int i = 0; i < 600 && !log.Contains(Engine::LogType::Info, "[Level] Loaded"); ++i) runtime.RunFrame();
        ASSERT_TRUE(log.Contains(Engine::LogType::Info, "[Level] Loaded"));
        for (const auto& child : context->RootController().Children()) {
            if (dynamic_cast<HeroController*>(child.get())) child->SetActive(false);
        }
        model = context->GetInstance<GameModel>();
        view = context->GetGameObject().GetComponentInChildren<CameraView>();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        App::ResetForTests();
        std::filesystem::remove_all(dataDir);
    }

    std::filesystem::path dataDir;
    Engine::Runtime runtime;
    Engine::LogCapture log;
    GameContext* context = nullptr;
    std::shared_ptr<GameModel> model;
    CameraView* view = nullptr;
};

// The state the camera view shows.
std::string Shown(const CameraView& view) {
    for (const auto& entry : GameEnumEntries(GameCameraType{}))
        if (view.GetCamera(entry.Value) == view.CurrentCamera()) return std::string(entry.Name);
    return "none";
}

} // namespace

// The test plays the hero's part: it writes what the hero controller writes (distance per
// physics step, lateral offset, rotation) and the level pipeline's road.
TEST_F(CameraInMainTest, TheStatesFollowARegularLevelAndTheCameraStaysBehindTheRunner) {
    Engine::Spline spline(Engine::SplineType::Linear, 10,
                          {Engine::SplinePoint(Vector3(0.0f)), Engine::SplinePoint(Vector3(0.0f, 0.0f, 300.0f))});
    auto* road = Engine::GameObject::Create("road")->AddComponent<Engine::SplineComponent>(std::move(spline));
    context->GetInstance<RoadService>()->SetSpline(*road);
    model->LevelType = LevelType::Regular;

    std::vector<std::string> states;
    context->DispatchEvent(LevelEvents::Loaded);
    states.push_back(Shown(*view));
    runtime.RunFrames(5);
    context->DispatchEvent(LevelEvents::Started);
    states.push_back(Shown(*view));

    float worstLateral = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        model->HeroDistance += 0.15f;
        model->HeroOffsetX = 3.0f * std::sin(static_cast<float>(frame) * 0.05f);
        model->HeroPosition = Vector3(model->HeroOffsetX, 0.0f, model->HeroDistance);
        runtime.RunFrame();
        if (frame < 90) continue; // the blend from the idle shot
        const Vector3 camera = view->Camera()->GetTransform().Position();
        const Vector3 fromHero = camera - model->HeroPosition;
        ASSERT_LT(fromHero.z, -6.0f) << frame; // behind
        ASSERT_GT(fromHero.z, -12.0f) << frame;
        ASSERT_GT(fromHero.y, 5.0f) << frame; // above
        ASSERT_LT(fromHero.y, 9.0f) << frame;
        worstLateral = std::max(worstLateral, std::abs(fromHero.x));
        // Looking down the road.
        EXPECT_GT(view->Camera()->GetTransform().Forward().z, 0.7f) << frame;
    }
    EXPECT_LT(worstLateral, 3.0f);
    EXPECT_NEAR(glm::length(model->CameraPosition - view->Camera()->GetTransform().Position()), 0.0f, 0.5f);

    model->ActiveArenasData = {ArenaTransformData(Vector3(0.0f, 0.0f, model->HeroDistance + 12.0f), Engine::IdentityRotation())};
    context->DispatchEvent(GameEvents::ArenaReached);
    states.push_back(Shown(*view));
    runtime.RunFrames(90);
    EXPECT_NEAR(glm::length(view->Pointer()->Position() - model->ActiveArenasData[0].Position), 0.0f, 1e-3f);
    context->DispatchEvent(BattleEvents::Started);
    states.push_back(Shown(*view));
    runtime.RunFrames(60);
    context->DispatchEvent(BattleEvents::RunBattleWin);
    states.push_back(Shown(*view));
    EXPECT_EQ(states, (std::vector<std::string>{"Idle", "Running", "Battle", "RunningBattle", "WinBattle"}));
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}
