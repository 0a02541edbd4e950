#include "engine/app/Runtime.h"
#include "engine/routines/Task.h"
#include "game/monetization/ads/EmptyInterstitialService.h"
#include "game/monetization/ads/EmptyRewardedVideoService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Game;

namespace {

// On the manual clock at 60 frames a second: every frame is 16.7 ms of real time.
class EmptyAdsTest : public ::testing::Test {
protected:
    EmptyAdsTest() { runtime.SetFrameDelta(1.0 / 60.0); }
    Engine::Runtime runtime;
};

TEST_F(EmptyAdsTest, EveryRewardedRequestSucceedsOnceAfterItsDelayWhateverTheReadiness) {
    EmptyRewardedVideoService service;
    std::vector<bool> results;
    service.ShowRewardedVideo(RewardedVideoTrigger::ReviveOnTrack, [&](bool success) { results.push_back(success); });
    EXPECT_TRUE(results.empty()); // never inside the request
    EXPECT_FALSE(service.IsVideoReady());
    // A second request while not ready still succeeds.
    service.ShowRewardedVideo("skin_hat_03", [&](bool success) { results.push_back(success); });
    runtime.RunFrames(2); // 10 ms have passed after the first frame
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    runtime.RunFrames(120);
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(EmptyAdsTest, TheVideoIsNotReadyForThreeSecondsAfterTheLatestRequest) {
    EmptyRewardedVideoService service;
    EXPECT_TRUE(service.IsVideoReady());
    service.ShowRewardedVideo(RewardedVideoTrigger::CoinsDoubled, {});
    runtime.RunFrames(120); // 2 s
    EXPECT_FALSE(service.IsVideoReady());
    service.ShowRewardedVideo(RewardedVideoTrigger::CoinsDoubled, {}); // restarts the wait
    runtime.RunFrames(90); // 3.5 s after the first, 1.5 s after the second
    EXPECT_FALSE(service.IsVideoReady());
    runtime.RunFrames(95); // past 3 s after the second
    EXPECT_TRUE(service.IsVideoReady());
}

TEST_F(EmptyAdsTest, AServiceGoneBeforeItsWaitsEndCallsNothing) {
    bool called = false;
    {
        EmptyRewardedVideoService service;
        service.ShowRewardedVideo(RewardedVideoTrigger::Bonus, [&](bool) { called = true; });
    }
    runtime.RunFrames(200);
    EXPECT_FALSE(called);
}

TEST_F(EmptyAdsTest, PlacementsAreTheMemberNames) {
    EXPECT_EQ(ToString(RewardedVideoTrigger::ReviveOnTrack), "ReviveOnTrack");
    EXPECT_EQ(ToString(RewardedVideoTrigger::ReviveInBattle), "ReviveInBattle");
    EXPECT_EQ(ToString(InterstitialPlacementType::LevelComplete), "LevelComplete");
    EXPECT_EQ(static_cast<int>(InterstitialPlacementType::ChestRoom), 2);
}

TEST_F(EmptyAdsTest, TheSimulatedInterstitialCompletesOnTheNextFrame) {
    EmptyInterstitialService service;
    Engine::Task<> shown = service.ShowInterstitialAsync(InterstitialPlacementType::LevelComplete);
    EXPECT_FALSE(shown.IsCompleted());
    runtime.RunFrame();
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

} // namespace
