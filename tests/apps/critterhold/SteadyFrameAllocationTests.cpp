#include "engine/app/AppRunner.h"
#include "engine/app/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/main/MainScene.h"
#include "game/shell/startup/GameStartup.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The game as the executable starts it, headless on the manual clock: the preloader, "SDK", then
// "Main" with the composition root. Once the start-up has settled, frames allocate nothing.
class SteadyFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("critterhold-frame-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(dataDir);
        Engine::PlayerPrefs::SetDataDirectory(dataDir);
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
    }
    void TearDown() override {
        Engine::PlayerPrefs::SetDataDirectory({});
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // Runs the app with a last boot step that drives the frames itself.
    int RunGame(const Engine::AppRunner::BootStep& frames) {
        Engine::AppRunner app(std::vector<std::string>{"--headless", "--frames", "0", "--dt", "0.0166"});
        Game::GameStartup::SetMainSceneContent(&Game::MainScene::Build);
        Game::GameStartup::AddTo(app);
        app.AddBootStep("frames", frames);
        return app.Run();
    }

    std::filesystem::path dataDir;
};

TEST_F(SteadyFrameTest, SixHundredFramesOfTheMainSceneAllocateNothing) {
    uint64_t allocations = 1;
    uint64_t bytes = 0;
    bool mainLoaded = false;
    int exitCode = RunGame([&](Engine::Runtime& runtime, const Engine::AppOptions&) {
        // Start-up: the preloader, the consent wait and the scene loads take a few seconds of
        // game time; a further second lets every first-time buffer reach its size.
        runtime.RunFrames(600);
        Engine::Scene* main = Engine::SceneManager::GetSceneByName(Game::GameStartup::MainSceneName);
        mainLoaded = main && main->IsLoaded();
        Support::AllocationScope scope;
        runtime.RunFrames(600);
        allocations = scope.Allocations();
        bytes = scope.Bytes();
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(mainLoaded);
    EXPECT_EQ(allocations, 0u) << bytes << " bytes";
}

} // namespace
