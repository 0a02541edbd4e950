/*
 * Checks how A/B values reach the game from three sides: the initializer that registers defaults
 * with the remote configuration, the service that waits for it and reads from it, and the debug
 * service that reads the menu's stored model. A simulated configuration reports after a chosen
 * number of frames or when a test tells it to. The waiting runs as a coroutine on a host object,
 * so it moves on only while the test runs frames. Storage goes to a temporary folder for each
 * test.
 */
#include "game/shell/ab/ABModel.h"
#include "game/shell/ab/ABTestService.h"
#include "game/shell/ab/ABTestServiceDebug.h"
#include "game/shell/ab/RemoteConfigInitializer.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "platform/publisher/remoteconfig/SimulatedRemoteConfig.h"
#include "platform/publisher/remoteconfig/ZTRemoteConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

namespace Game {
namespace {

// An empty behaviour, needed because a coroutine has to be started on a component.
struct Host : Engine::Behaviour<Host> {};

class ABTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        Folder = std::filesystem::temp_directory_path() / ("critterhold_ab_" + std::to_string(seed()));
        std::filesystem::create_directories(Folder);
        // Set before the runtime is made, so that nothing started by it uses another folder.
        Engine::PlayerPrefs::SetDataDirectory(Folder);
        Runtime = std::make_unique<Engine::Runtime>();
        HostObject = Engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    void TearDown() override {
        // The runtime goes first, so its objects are gone before the shared model is cleared and
        // the folder disappears.
        Runtime.reset();
        ABMenuModel::Reset();
        Engine::PlayerPrefs::SetDataDirectory({});
        // With an error code the removal does not throw, so a file that cannot be deleted does not
        // fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
    // A positive count makes the configuration report after that many frames; with -1 it stays
    // silent until a test calls Initialize. Tests that use the service install it first.
    std::shared_ptr<Zentrio::SimulatedRemoteConfig> InstallConfig(int frames) {
        auto config = Zentrio::SimulatedRemoteConfig::Create(frames);
        Zentrio::ZTRemoteConfig::Install(config);
        return config;
    }

    std::filesystem::path Folder;
    std::unique_ptr<Engine::Runtime> Runtime;
    Host* HostObject = nullptr;
    Engine::LogCapture Log;
};

TEST_F(ABTest, TheInitializerRegistersEveryVariableWithZero) {
    auto config = InstallConfig(-1);
    config->AddDefault("Language", 3); // known already: its default is set to 0
    auto* initializer = Engine::GameObject::Create("SDK")->AddComponent<RemoteConfigInitializer>();
    // Two entries, not three: the Language default added above is overwritten from 3 to 0, not
    // registered a second time.
    EXPECT_EQ(config->Values().size(), 2u);
    EXPECT_EQ(config->GetIntValue("TournamentNoCooldown"), 0);
    EXPECT_EQ(config->GetIntValue("Language"), 0);
    EXPECT_FALSE(initializer->IsInitialized());
    // A report without values still counts as a report, so the initializer becomes initialised
    // although both variables keep 0.
    config->Initialize({});
    EXPECT_TRUE(initializer->IsInitialized());
    EXPECT_EQ(RemoteConfigInitializer::Instance(), initializer);
}

TEST_F(ABTest, AConfigurationThatHasReportedIsSeenAfterOneFrame) {
    InstallConfig(1);
    ABTestService service;
    // The routine is started before any frame runs, so the single frame below covers both the
    // report and the end of the wait.
    Engine::RoutineHandle routine = HostObject->StartCoroutine(service.Initialize());
    Runtime->RunFrames(1);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(Log.Contains(Engine::LogType::Info, "A/B variables loaded."));
}

TEST_F(ABTest, InitializeEndsWhenTheConfigurationReports) {
    InstallConfig(3);
    ABTestService service;
    Engine::RoutineHandle routine = HostObject->StartCoroutine(service.Initialize());
    // One frame short of the report, the wait must still be going; the third frame ends it.
    Runtime->RunFrames(2);
    EXPECT_TRUE(routine.IsRunning());
    Runtime->RunFrames(1);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(Log.Contains(Engine::LogType::Info, "A/B variables loaded."));
    // The initialiser was created on demand, since no scene held one.
    EXPECT_NE(Engine::GameObject::Find(RemoteConfigInitializer::SingletonName), nullptr);
}

TEST_F(ABTest, InitializeTimesOutAfterFiveRealSecondsAndLaterValuesAreRead) {
    auto config = InstallConfig(-1);
    ABTestService service;
    Engine::RoutineHandle routine = HostObject->StartCoroutine(service.Initialize());
    // At 60 frames a second, 300 frames make 5 seconds, which is not yet past the limit. The three
    // extra frames leave room for rounding in the summed time.
    Runtime->RunFrames(300);
    EXPECT_TRUE(routine.IsRunning());
    Runtime->RunFrames(3);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(Log.Contains(Engine::LogType::Info,
                             "A/B variables loading timeout. Application started with default A/B values."));
    EXPECT_EQ(service.GetIntValue(ABVariables::TournamentNoCooldown), 0);
    // The values arrive after the wait was given up. The service must return the new 4 in place of
    // the earlier 0, so it reads the configuration at each call and keeps no copy from start-up.
    config->Initialize({{"TournamentNoCooldown", 4}});
    EXPECT_EQ(service.GetIntValue(ABVariables::TournamentNoCooldown), 4);
    EXPECT_TRUE(service.GetBoolValue(ABVariables::TournamentNoCooldown));
}

// A negative value counts as false, so -1 behaves like 0 as a switch, while the integer getter
// still returns it unchanged.
TEST_F(ABTest, BoolValuesAreValuesAboveZero) {
    auto config = InstallConfig(-1);
    ABTestService service;
    for (auto [value, expected] : {std::pair{-1, false}, {0, false}, {1, true}, {10, true}}) {
        config->OverrideDefault("Language", value);
        EXPECT_EQ(service.GetBoolValue(ABVariables::Language), expected) << value;
        EXPECT_EQ(service.GetValue<int>(ABVariables::Language), value);
    }
}

TEST_F(ABTest, TheMenuModelIsStoredInVariableOrder) {
    ABModel model;
    EXPECT_EQ(model.GetValue(ABVariables::Language), 0);
    model.UpdateState(ABVariables::Language, 2);
    model.SaveState();
    // Reads the preferences again, so the text compared below is what the save put into storage.
    // It lists both variables, including the one never updated, with its 0.
    Engine::PlayerPrefs::Reload();
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ABModel"),
              R"({"<StateData>k__BackingField":[{"Variable":0,"Value":0},{"Variable":1,"Value":2}]})");

    ABTestServiceDebug debug;
    // The stored 2 is not seen yet, because the debug service reads the loaded menu model and does
    // not go to storage itself.
    EXPECT_EQ(debug.GetIntValue(ABVariables::Language), 0); // no menu model yet
    ABMenuModel::Load();
    EXPECT_EQ(debug.GetIntValue(ABVariables::Language), 2);
    EXPECT_TRUE(debug.GetBoolValue(ABVariables::Language));
}

TEST_F(ABTest, ADamagedMenuModelKeepsItsEntries) {
    // The entry has text where a number belongs and lacks its value, so the field as a whole
    // cannot be read.
    Engine::PlayerPrefs::SetString("ABModel", R"({"<StateData>k__BackingField":[{"Variable":"x"}]})");
    ABModel model;
    model.UpdateState(ABVariables::TournamentNoCooldown, 5);
    // A failed load must leave the 5 set just before in place and log a warning, neither clearing
    // the entries nor throwing.
    model.LoadState();
    EXPECT_EQ(model.GetValue(ABVariables::TournamentNoCooldown), 5);
    EXPECT_TRUE(Log.Contains(Engine::LogType::Warning, "Can't load field \"<StateData>k__BackingField\" of \"ABModel\""));
}

} // namespace
} // namespace Game
