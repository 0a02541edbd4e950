#pragma once
// The whole game headless, started as on a phone: a fresh app state, the content of the source
// tree, a data folder of its own, a 540x960 portrait screen at 60 frames a second, "Main" built
// as the game builds it and its context found. The UI's own pointer source is off, so the test's
// queued taps are the only input. The engine's generator starts from one fixed seed.
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Vector.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/content/main/MainScene.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/startup/App.h"
#include "tests/game/support/DataFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace TestSupport {

class WholeGameTest : public ::testing::Test {
protected:
    // `dataFolder` names the test's data folder (see DataFolder).
    explicit WholeGameTest(const std::string& dataFolder) : dataDir(dataFolder) {}

    // Builds "Main" and finds its context; `beforeBuild` runs once the app, the content, the data
    // and the screen are set, just before the scene is built (a mode, a mediation to install).
    void StartGame(const std::function<void()>& beforeBuild = {}) {
        Game::App::ResetForTests();
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
        Engine::Screen::SetSize(540, 960);
        runtime.SetFrameDelta(1.0 / 60.0);
        // The engine's generator is seeded from the clock; a fixed seed makes every run of a test
        // play the same battle.
        Engine::Random::InitState(1);
        if (beforeBuild) beforeBuild();
        Game::MainScene::Build(Engine::SceneManager::GetActiveScene());
        context = Engine::GameObject::Find(Game::MainScene::ContextName)->GetComponent<Game::GameContext>();
        Engine::UiSystem::Current().SetInputSource(nullptr);
    }
    void TearDown() override { Game::App::ResetForTests(); }

    // Runs frames until the info line was logged; false after `maxFrames`.
    bool RunUntilLogged(const std::string& line, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (log.Contains(Engine::LogType::Info, line)) return true;
            runtime.RunFrame();
        }
        return log.Contains(Engine::LogType::Info, line);
    }
    // A pointer down and up, a frame each.
    void TapAt(Engine::Vector2 point) {
        auto& input = Engine::InputSystem::Current();
        input.QueueMouseButton(0, true, point);
        runtime.RunFrame();
        input.QueueMouseButton(0, false, point);
        runtime.RunFrame();
    }
    // A tap in the middle of the screen, where the run's input listens.
    void TapScreen() { TapAt({270.0f, 480.0f}); }

    DataFolder dataDir;
    Engine::Runtime runtime;
    Engine::LogCapture log;
    Game::GameContext* context = nullptr;
};

} // namespace TestSupport
