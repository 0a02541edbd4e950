/*
 * Tests an interstitial request from the call to its completion. It ends when the mediation
 * reports the close, on the next frame if there is nothing to show, or after 30 s without a
 * report. Lengths are measured in frames: a small coroutine awaits the service's task and sets a
 * flag, while the test steps the runtime and counts.
 */
#include "AdsTestSupport.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/routines/Task.h"
#include "game/monetization/ads/InterstitialService.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

class InterstitialServiceTest : public ::testing::Test {
protected:
    InterstitialServiceTest() {
        mediation = AdsTest::InstallMediation();
        service = std::make_unique<InterstitialService>(model);
    }
    // Starts a request and returns the frames until it completed (-1: not within the limit).
    int FramesUntilDone(int limit) {
        bool done = false;
        // The service and the flag come in as parameters because captures would belong to the
        // closure object, not to the coroutine's own frame.
        auto wait = [](InterstitialService& s, bool& flag) -> Engine::Task<> {
            auto task = s.ShowInterstitialAsync(InterstitialPlacementType::LevelComplete);
            co_await task;
            flag = true;
        };
        // The returned task is not kept; the coroutine moves on as frames run and answers through
        // the flag.
        wait(*service, done);
        // The flag is checked before each step, so the result is the number of frames run: 0 would
        // mean completion inside the call itself.
        for (int frame = 0; frame <= limit; ++frame) {
            if (done) return frame;
            runtime.RunFrames(1);
        }
        return -1;
    }

    Engine::LogCapture log;
    Engine::Runtime runtime;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<Zentrio::SimulatedMediation> mediation;
    std::unique_ptr<InterstitialService> service;
};

TEST_F(InterstitialServiceTest, AnAvailableInterstitialShowsUntilItCloses) {
    // 30 frames to initialise and 60 to load: the ad is available from about frame 90.
    runtime.RunFrames(90);
    ASSERT_TRUE(service->IsInterstitialAvailable());
    const int frames = FramesUntilDone(500);
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[ZTMediation] ShowInterstitial LevelComplete"));
    // The ad lasts 2 s, or 120 frames; up to two more are allowed for the close to reach the
    // awaiting coroutine.
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 122);
    EXPECT_FALSE(service->IsShowing());
}

TEST_F(InterstitialServiceTest, NothingToShowCompletesOnTheNextFrame) {
    // Not initialised yet; then no-ads bought; then in the editor.
    EXPECT_EQ(FramesUntilDone(10), 1);
    // These frames carry the mediation past loading, so from here on only the purchase keeps the
    // ad back.
    runtime.RunFrames(90);
    model->SetNoAdsPurchased();
    EXPECT_FALSE(service->IsInterstitialAvailable());
    EXPECT_EQ(FramesUntilDone(10), 1);
    EXPECT_FALSE(log.Contains(Engine::LogType::Info, "[ZTMediation] ShowInterstitial"));
}

TEST_F(InterstitialServiceTest, TheEditorShowsNone) {
    runtime.RunFrames(90);
    Engine::Application::SetIsEditor(true);
    EXPECT_FALSE(service->IsInterstitialAvailable());
    // The editor flag is static, so it is put back for later tests. The same loaded ad is
    // available again at once.
    Engine::Application::SetIsEditor(false);
    EXPECT_TRUE(service->IsInterstitialAvailable());
}

TEST_F(InterstitialServiceTest, ALostReportTimesOutAfterThirtySeconds) {
    runtime.RunFrames(90);
    // A mediation that never reports: the listeners are gone.
    mediation->Callbacks.OnInterstitialClosed.Clear();
    const int frames = FramesUntilDone(2000);
    // 30 s at 60 frames a second is 1800. The ad itself ends after 120 frames, but with the
    // listeners cleared nobody hears of it.
    EXPECT_GE(frames, 1800);
    EXPECT_LE(frames, 1802);
    EXPECT_FALSE(service->IsShowing());
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[InterstitialService] No closed or failed report within 30 s"));
}

} // namespace
