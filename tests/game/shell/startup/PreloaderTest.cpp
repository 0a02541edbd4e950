/*
 * Runs the start-up frame by frame and checks the loading bar, the wait for consent, the hand-over
 * to the main scene and the preloader's end. Boot starts the sequence, "SDK" loads before "Main",
 * and the bar stops at 0.8 until consent is reported or its wait times out. Once ready, the bar
 * fills to 1, and SetCompletedState later fades the screen out and unloads its scene. Frame counts
 * rest on steps of 1/60 s, so changing a duration or the order of the loads shifts the expected
 * numbers. A consent module has to be installed before Boot.
 */
#include "game/shell/startup/Preloader.h"

#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/shell/startup/App.h"
#include "game/shell/startup/GameStartup.h"
#include "game/shell/startup/SdkSceneController.h"
#include "platform/publisher/consent/SimulatedConsentModule.h"
#include "platform/publisher/consent/ZTConsent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace Game {
namespace {

// Gives each test its own preferences folder, a cleared App mode and a new Runtime, since
// preferences, mode and main scene content are static and would carry over.
class PreloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        // The random suffix keeps test processes that run at the same time out of each other's
        // folder.
        _folder = std::filesystem::temp_directory_path() / ("critterhold_preloader_" + std::to_string(seed()));
        std::filesystem::create_directories(_folder);
        Engine::PlayerPrefs::SetDataDirectory(_folder);
        App::ResetForTests();
        Runtime = std::make_unique<Engine::Runtime>();
    }
    void TearDown() override {
        // The runtime goes first, while the preferences folder and the App state it ran with are
        // still in place.
        Runtime.reset();
        App::ResetForTests();
        // Drops a builder set by a test, whose captured references point to that test's locals.
        GameStartup::SetMainSceneContent({});
        Engine::PlayerPrefs::SetDataDirectory({});
        std::error_code ignored;
        // The error_code overload does not throw, so a folder that cannot be removed does not fail
        // the test.
        std::filesystem::remove_all(_folder, ignored);
    }

    void Boot() { GameStartup::Boot(*Runtime, Engine::AppOptions()); }
    void Frames(int count) { Runtime->RunFrames(count); }
    static bool IsLoaded(const char* scene) {
        Engine::Scene* found = Engine::SceneManager::GetSceneByName(scene);
        return found && found->IsLoaded();
    }
    // Call only after the preloader's first frame and before its scene unloads; Instance is null
    // outside that time.
    static Preloader& Running() {
        Preloader* preloader = Preloader::Instance();
        EXPECT_NE(preloader, nullptr);
        return *preloader;
    }

    std::unique_ptr<Engine::Runtime> Runtime;
    Engine::LogCapture Log;

private:
    std::filesystem::path _folder;
};

TEST_F(PreloaderTest, TheBarMovesThroughEachScenesRangeAndMainIsHeldAtNinetyPercent) {
    // Consent never arrives, so the bar stops where the loads leave it.
    Zentrio::ZTConsent::Install(Zentrio::SimulatedConsentModule::Create(-1.0));
    Boot();
    std::vector<float> bar;
    std::vector<bool> mainLoaded;
    for (int frame = 1; frame <= 7; ++frame) {
        Frames(1);
        bar.push_back(Running().Progress());
        mainLoaded.push_back(IsLoaded("Main"));
    }
    // A load steps to 0.45 and then 0.9 once per frame: "SDK" in the frame it was asked for and
    // the next, "Main" (asked for after that frame's scene step) in the two frames after.
    const std::vector<float> expected{0.0f, 0.25f, 0.25f + 0.45f * 0.55f, 0.8f, 0.8f, 0.8f, 0.8f};
    // The range of "Main" runs from 0.25 to 0.8 and is 0.55 wide, so a load step of 0.45 puts the
    // bar at 0.25 + 0.2475 = 0.4975. The held 0.9 counts as the end of the range, hence 0.8 in
    // frame 4 and not 0.745.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(bar[i], expected[i], 1e-5f) << "frame " << i + 1;
    // "Main" waited at 0.9 until the bar reached its range's end, and activated on the next frame.
    EXPECT_EQ(mainLoaded, (std::vector<bool>{false, false, false, false, true, true, true}));
    EXPECT_TRUE(IsLoaded("SDK"));
    // Both scenes are loaded, yet the state stays Loading because consent is still missing.
    EXPECT_EQ(Running().State(), Preloader::PreloaderState::Loading);
    EXPECT_EQ(App::CurrentMode(), App::Mode::Production);
}

TEST_F(PreloaderTest, ConsentAlreadyInitializedMakesThePreloaderReadyBeforeMainLoads) {
    Boot();
    Frames(2); // "SDK" has woken
    EXPECT_TRUE(Preloader::IsReady());
    EXPECT_FALSE(IsLoaded("Main"));
    Frames(2); // "Main" reached 0.9: the bar's fill from 0.8 takes its first step at once
    EXPECT_NEAR(Running().Progress(), 0.8f + 0.2f / 15.0f, 1e-5f);
    // The first step came in frame 4, so these 13 make 14 of 15: 0.8 + 14 * 0.2 / 15 is about
    // 0.987, and the next frame reaches 1.
    Frames(13); // 0.25 s at 1/60 s a frame: 15 steps
    EXPECT_LT(Running().Progress(), 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Running().Progress(), 1.0f);
    Frames(1); // the fill ends one frame after its last step
    EXPECT_TRUE(Log.Contains(Engine::LogType::Info, "Preloader: waiting for the first level to load"));
    EXPECT_EQ(Running().State(), Preloader::PreloaderState::Ready);
}

TEST_F(PreloaderTest, ALateConsentReportMakesItReady) {
    Zentrio::ZTConsent::Install(Zentrio::SimulatedConsentModule::Create(1.0));
    Boot();
    // Consent reports after 1 s, or 60 frames: 50 frames are about 0.83 s and too early, while 70
    // are about 1.17 s and enough.
    Frames(50);
    EXPECT_FALSE(Preloader::IsReady());
    EXPECT_NEAR(Running().Progress(), 0.8f, 1e-5f);
    Frames(20);
    EXPECT_TRUE(Preloader::IsReady());
    EXPECT_TRUE(Log.Contains(Engine::LogType::Info, "SdkSceneController: the consent module reported"));
    Frames(20);
    EXPECT_FLOAT_EQ(Running().Progress(), 1.0f);
    EXPECT_FALSE(Log.Contains(Engine::LogType::Warning, "did not report"));
}

TEST_F(PreloaderTest, ConsentThatNeverReportsTimesOutAfterFiveRealSeconds) {
    Zentrio::ZTConsent::Install(Zentrio::SimulatedConsentModule::Create(-1.0));
    Boot();
    Engine::Time::SetTimeScale(0.0f); // the wait counts real time
    // Two frames wake "SDK", then 295 frames are about 4.92 s, just short of the limit. The 6
    // after them bring the wait to 301 frames, about 5.02 s.
    Frames(2 + 295);
    EXPECT_FALSE(Preloader::IsReady());
    Frames(6);
    EXPECT_TRUE(Preloader::IsReady());
    EXPECT_TRUE(Log.Contains(Engine::LogType::Warning,
                             "SdkSceneController: the consent module did not report within 5 s; starting without it"));
    // Normal time returns before the last 20 frames, which leave room for the bar's 15 steps.
    Engine::Time::SetTimeScale(1.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(Running().Progress(), 1.0f);
}

TEST_F(PreloaderTest, CompletionFadesOutUnloadsItsSceneAndFiresOnce) {
    Boot();
    // Ready is reached by frame 19, so completion starts from a full bar.
    Frames(30);
    int completed = 0;
    // Held in a variable because the same callback is needed to remove the listener. It captures a
    // local and Completed is static, so it must be removed before the test ends.
    Corvane::Signals::Callback<> onCompleted([&] { ++completed; });
    Preloader::Completed.AddListener(onCompleted);
    Engine::CanvasGroup* group = Running().GetGameObject().GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);

    Preloader::SetCompletedState();
    EXPECT_TRUE(Preloader::IsReady()); // stays true once ready
    EXPECT_TRUE(Preloader::IsCompleted());
    Frames(15);
    // The group belongs to the "Preloader" scene, so it is read only while that scene is loaded.
    EXPECT_GT(group->Alpha, 0.0f);
    EXPECT_LT(group->Alpha, 1.0f);
    EXPECT_TRUE(IsLoaded("Preloader"));
    Frames(20);
    EXPECT_FALSE(IsLoaded("Preloader"));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Preloader::Instance(), nullptr);
    EXPECT_TRUE(Preloader::IsReady());
    EXPECT_TRUE(Preloader::IsCompleted());

    // Another scene's unload is not the preloader's.
    Engine::SceneManager::UnloadSceneAsync("SDK");
    Frames(3);
    EXPECT_FALSE(IsLoaded("SDK"));
    // Still 1: the unload of "SDK" must not fire Completed a second time.
    EXPECT_EQ(completed, 1);
    Preloader::Completed.RemoveListener(onCompleted);
    EXPECT_EQ(Log.Count(Engine::LogType::Error), 0);
}

TEST_F(PreloaderTest, ALateReadyNeverTakesACompletedPreloaderBack) {
    Zentrio::ZTConsent::Install(Zentrio::SimulatedConsentModule::Create(-1.0));
    Boot();
    // One frame makes Instance available; consent has not reported, so the state goes to Completed
    // without having been Ready.
    Frames(1);
    Preloader::SetCompletedState();
    Preloader::SetReadyState();
    EXPECT_EQ(Running().State(), Preloader::PreloaderState::Completed);
}

TEST_F(PreloaderTest, WithoutAPreloaderEverythingCountsAsReached) {
    EXPECT_EQ(Preloader::Instance(), nullptr);
    EXPECT_TRUE(Preloader::IsReady());
    EXPECT_TRUE(Preloader::IsCompleted());
    // With no preloader these calls have no lasting effect: the one loaded below still starts out
    // not ready.
    Preloader::SetReadyState();
    Preloader::SetCompletedState();
    // A preloader that has not had its first frame does not count yet.
    GameStartup::RegisterScenes();
    Engine::SceneManager::LoadScene(GameStartup::PreloaderSceneName);
    EXPECT_EQ(Preloader::Instance(), nullptr);
    Frames(1);
    EXPECT_NE(Preloader::Instance(), nullptr);
    EXPECT_FALSE(Preloader::IsReady());
}

TEST_F(PreloaderTest, ASceneThatCannotBeLoadedEndsTheAppWithAnError) {
    // Registers the preloader scene alone, without GameStartup::RegisterScenes, so its request for
    // "SDK" finds no such scene.
    Engine::SceneManager::RegisterScene("Preloader", [](Engine::Scene& scene) {
        Engine::GameObject::Create("Preloader", scene)->AddComponent<Preloader>();
    });
    Engine::SceneManager::LoadScene("Preloader");
    Frames(1);
    EXPECT_TRUE(Log.Contains(Engine::LogType::Error, "Preloader: the start-up failed: the scene \"SDK\" cannot be loaded"));
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

TEST_F(PreloaderTest, MainHoldsAnEmptyContextUntilTheCompositionRootReplacesIt) {
    Boot();
    // "Main" activates in frame 5, so 8 frames are enough.
    Frames(8);
    Engine::Scene* main = Engine::SceneManager::GetSceneByName("Main");
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->RootCount(), 1);
    EXPECT_EQ(main->GetRootGameObjects()[0]->Name(), "GameContext");

    // Reset first, because assigning directly would construct the new Runtime while the old one
    // still exists.
    Runtime.reset();
    Runtime = std::make_unique<Engine::Runtime>();
    bool built = false;
    // Set before Boot so that it is in place when "Main" is built; it takes over from the default
    // GameContext object.
    GameStartup::SetMainSceneContent([&](Engine::Scene& scene) {
        built = true;
        Engine::GameObject::Create("Root", scene);
    });
    Boot();
    Frames(8);
    EXPECT_TRUE(built);
}

} // namespace
} // namespace Game
