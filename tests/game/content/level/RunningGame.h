#pragma once
// The game as it runs: "Main" built, its context initialised and its first level loaded by the
// level controller itself, with the levels settings authored by the test before the start. A probe
// under the root controller journals the level's steps and the hero's death.
#include "engine/app/Runtime.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/context/Controller.h"
#include "game/content/main/MainScene.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/data/LevelEnums.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/settings/SettingsContainer.h"
#include "game/shell/settings/gameplay/LevelsSettings.h"
#include "game/shell/startup/App.h"
#include "tests/game/support/DataFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace RunningGame {

class Probe : public Corvane::Essence::Controller {
public:
    std::vector<std::string> Journal;
    std::optional<Game::FailType> Dead;
    std::function<void()> OnClear;
    std::function<void()> OnCleared;

    Probe() {
        using namespace Game::Events;
        AddListener(LevelEvents::Loaded, Corvane::Signals::Callback<>([this] { Journal.push_back("Loaded"); }));
        AddListener(LevelEvents::Clear, Corvane::Signals::Callback<>([this] {
                        Journal.push_back("Clear");
                        if (OnClear) OnClear();
                    }));
        AddListener(LevelEvents::Cleared, Corvane::Signals::Callback<>([this] {
                        Journal.push_back("Cleared");
                        if (OnCleared) OnCleared();
                    }));
        AddListener(GameEvents::HeroDead, Corvane::Signals::Callback<const Game::FailType&>([this](const Game::FailType& type) {
                        if (!Dead) Dead = type;
                    }));
    }
};

class Fixture : public ::testing::Test {
protected:
    explicit Fixture(const std::string& name) : dataDir("critterhold_" + name) {
        Game::App::ResetForTests();
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
        runtime.SetFrameDelta(1.0 / 60.0);
    }
    ~Fixture() override { Game::App::ResetForTests(); }

    // Builds the game, lets `author` change the loaded levels settings, and runs frames until the
    // first level is loaded.
    Game::GameContext& Start(const std::function<void(Game::LevelsSettings&)>& author) {
        // The engine's generator is seeded from the clock; a fixed seed makes every run the same.
        Engine::Random::InitState(1);
        Game::MainScene::Build(Engine::SceneManager::GetActiveScene());
        Engine::GameObject* root = Engine::GameObject::Find(Game::MainScene::ContextName);
        auto* settings = root->GetComponent<Game::SettingsContainer>();
        settings->Load();
        author(*settings->Get<Game::LevelsSettings>());
        auto& context = *root->GetComponent<Game::GameContext>();
        for (int i = 0; i < 600 && !context.IsInitialized(); ++i) runtime.RunFrame();
        EXPECT_TRUE(context.IsInitialized());
        context.RootController().AddController(probe);
        WaitFor("Loaded");
        return context;
    }
    void WaitFor(const std::string& step) {
        for (int i = 0; i < 600 && (probe->Journal.empty() || probe->Journal.back() != step); ++i) runtime.RunFrame();
        ASSERT_FALSE(probe->Journal.empty());
        ASSERT_EQ(probe->Journal.back(), step);
    }

    TestSupport::DataFolder dataDir;
    Engine::Runtime runtime;
    std::shared_ptr<Probe> probe = std::make_shared<Probe>();
};

} // namespace RunningGame
