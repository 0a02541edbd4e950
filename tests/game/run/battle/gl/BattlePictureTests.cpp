// The running battle drawn by the OpenGL backend (under Xvfb, Mesa's software rasteriser): a
// health bar over every fighter, green while it is full, on the health-bars layer of the canvas.
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"
#include "game/content/main/MainScene.h"
#include "game/run/monsters/controllers/MonstersController.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/healthbars/HealthBarController.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

using namespace Game;
using Engine::Color;

namespace {

// The tap in the test, at 270 by 480, is the centre of this window.
constexpr int Width = 540;
constexpr int Height = 960;

// Builds the real main scene on a hidden-display window and reads the finished picture back, so
// layout, canvas and drawing are checked together.
class BattlePictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The window comes first because the backend needs its OpenGL context. A skip here returns
        // with no runtime made, which is why TearDown tests for one.
        window = Engine::Window::Open({"battle", Width, Height, false, false, true});
        if (!window) GTEST_SKIP() << "no display with OpenGL 3.3 core (run under xvfb-run)";
        App::ResetForTests();
        runtime = std::make_unique<Engine::Runtime>();
        runtime->SetFrameDelta(1.0 / 60.0);
        backend = std::make_shared<Engine::GlBackend>();
        Engine::RenderSystem::Current().SetBackend(backend);
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
        // Emptied before the scene is built, so that progress saved by an earlier run cannot
        // change which level loads.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Engine::PlayerPrefs::SetDataDirectory(dataDir);
        MainScene::Build(Engine::SceneManager::GetActiveScene());
        context = Engine::GameObject::Find(MainScene::ContextName)->GetComponent<GameContext>();
        // Popups are answered at once; the upgrade offer before the arena would otherwise hold up
        // the battle.
        context->PopupAnswers().AcceptAll();
        Engine::UiSystem::Current().SetInputSource(nullptr);
    }
    void TearDown() override {
        if (runtime) runtime->Shutdown();
        runtime.reset();
        App::ResetForTests();
        std::filesystem::remove_all(dataDir);
    }

    // The process id keeps test runs going on at the same time out of each other's data.
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / ("critterhold_battle_shot_" + std::to_string(::getpid()));
    // Members are destroyed in reverse order, so the window, declared before the backend, still
    // exists when the backend is released.
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Runtime> runtime;
    std::shared_ptr<Engine::GlBackend> backend;
    GameContext* context = nullptr;
    Engine::LogCapture log;
};

} // namespace

TEST_F(BattlePictureTest, EveryFighterHasAGreenBarOverItsHead) {
    // At most 1200 frames, 20 seconds of game time, so a level that fails to load ends in the
    // ASSERT and not in an endless loop.
    for (int i = 0; i < 1200 && !log.Contains(Engine::LogType::Info, "[Level] Loaded"); ++i) runtime->RunFrame();
    ASSERT_TRUE(log.Contains(Engine::LogType::Info, "[Level] Loaded"));
    auto& input = Engine::InputSystem::Current();
    input.QueueMouseButton(0, true, {270.0f, 480.0f});
    // Press and release fall in different frames, so the game sees the button down for one frame
    // before it goes up.
    runtime->RunFrame();
    input.QueueMouseButton(0, false, {270.0f, 480.0f});
    runtime->RunFrames(60);
    // The gates' monsters join as a charged gate frees them (the gates are tested on their own).
    std::vector<HealthBarController*> bars;
    for (const auto& child : context->RootController().Children()) {
        auto* monsters = dynamic_cast<MonstersController*>(child.get());
        if (!monsters) continue;
        for (const auto& good : monsters->GoodMonstersPool().InUse()) {
            good->AddToSquad();
            context->DispatchEvent(Events::MonsterEvents::Activated);
        }
        // Looks one level down, at the direct children of a monster's controller, and keeps bare
        // pointers; the controllers go on owning the bars.
        auto collect = [&bars](const Corvane::Essence::Controller& controller) {
            for (const auto& c : controller.Children())
                if (auto* bar = dynamic_cast<HealthBarController*>(c.get())) bars.push_back(bar);
        };
        for (const auto& good : monsters->GoodMonstersPool().InUse()) collect(*good);
        for (const auto& bad : monsters->BadMonstersPool().InUse()) collect(*bad);
    }
    auto model = context->GetInstance<GameModel>();
    for (int i = 0; i < 30 * 60 && model->LevelState != LevelState::Battle; ++i) runtime->RunFrame();
    ASSERT_EQ(model->LevelState, LevelState::Battle);
    runtime->RunFrames(20); // faded in
    // One bar for each fighter: a missing or surplus bar is caught here, before any pixel is
    // looked at.
    ASSERT_EQ(bars.size(), model->SquadMonsters.size() + model->BattleBadMonsters.size());

    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(backend->ReadPixels(rgba, w, h));
    // To look at the picture: CRITTERHOLD_BATTLE_SHOT=/tmp/battle.png
    if (const char* path = std::getenv("CRITTERHOLD_BATTLE_SHOT")) backend->Capture(path);
    ASSERT_EQ(w, Width);
    int green = 0;
    for (HealthBarController* bar : bars) {
        ASSERT_TRUE(bar->IsShown());
        // Overlay canvas: world space is screen pixels from the lower left; the picture's rows run from the top.
        Engine::RectTransform* rect = bar->View()->_rectTransform.Get();
        const Engine::Vector3 centre = rect->GetTransform().Position();
        // Just left of the centre: green while more than half the health is left.
        const int x = static_cast<int>(std::lround(centre.x)) - 3;
        // Flips the height: a bar at world y 700 is in row 960 - 1 - 700 = 259.
        const int y = Height - 1 - static_cast<int>(std::lround(centre.y));
        // Keeps the index below inside the picture. A bar off the screen adds nothing to green, so
        // the final count fails for it.
        if (x < 0 || x >= Width || y < 0 || y >= Height) continue;
        // Four bytes a pixel, row by row: x 267 in row 259 starts at (259 * 540 + 267) * 4 =
        // 560508.
        const uint8_t* p = &rgba[static_cast<size_t>((y * Width + x) * 4)];
        const Color c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
        // Green has to stand out from both other channels, not just be bright: white and yellow
        // have full green too and are turned down.
        if (c.g > 0.45f && c.g > c.r + 0.2f && c.g > c.b + 0.2f) ++green;
        else ADD_FAILURE() << "no green at " << x << "," << y << ": " << c.r << " " << c.g << " " << c.b;
    }
    EXPECT_EQ(green, static_cast<int>(bars.size()));
}
