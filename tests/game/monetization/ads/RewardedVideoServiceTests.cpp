/*
 * Tests how requests for a rewarded video are answered: once each, and with true only when the
 * video was watched. If a video is ready, the service shows it and waits for the mediation's
 * report. If not, it passes the trigger and a callback to an "AdLoader" popup, which can cancel or
 * ask again later. Answers are recorded as text such as "a true", so a test sees who was answered,
 * how often and with what.
 */
#include "AdsTestSupport.h"

#include "engine/core/Log.h"
#include "game/monetization/ads/RewardedVideoService.h"
#include "game/shell/data/PopupData.h"

#include <gtest/gtest.h>

using namespace Game;
using Zentrio::SimulatedAdOutcome;

namespace {

class RewardedVideoServiceTest : public ::testing::Test {
protected:
    // Called first in each test rather than from the constructor, since the outcome is fixed when
    // the mediation is created. The service is null before it, and the 90 frames until an ad is
    // ready count from here.
    void Make(SimulatedAdOutcome outcome = SimulatedAdOutcome::Watched) {
        mediation = AdsTest::InstallMediation(outcome);
        service = std::make_unique<RewardedVideoService>(popups, std::make_shared<PlayerStateData>());
    }
    std::function<void(bool)> Record(const std::string& who) {
        // The label is captured by value because the callback is called long after Record has
        // returned.
        return [this, who](bool result) { results.push_back(who + (result ? " true" : " false")); };
    }

    Engine::LogCapture log;
    Engine::Runtime runtime;
    std::shared_ptr<AdsTest::FakePopups> popups = std::make_shared<AdsTest::FakePopups>();
    std::shared_ptr<Zentrio::SimulatedMediation> mediation;
    std::unique_ptr<RewardedVideoService> service;
    std::vector<std::string> results;
};

TEST_F(RewardedVideoServiceTest, AWatchedVideoAnswersOnceThoughTheCloseFollows) {
    Make();
    runtime.RunFrames(90);
    ASSERT_TRUE(service->IsVideoReady());
    service->ShowRewardedVideo(RewardedVideoTrigger::ReviveOnTrack, Record("a"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[ZTMediation] ShowRewarded ReviveOnTrack"));
    // Far beyond the 120 frames of the video, so a second answer caused by the close would show up
    // in the results.
    runtime.RunFrames(400);
    EXPECT_EQ(results, std::vector<std::string>{"a true"});
    EXPECT_TRUE(popups->Requests.empty());
    EXPECT_FALSE(service->HasPendingCallback());
}

TEST_F(RewardedVideoServiceTest, ClosedEarlyOrFailedAnswersFalseOnce) {
    for (SimulatedAdOutcome outcome : {SimulatedAdOutcome::Closed, SimulatedAdOutcome::Failed}) {
        results.clear();
        Make(outcome);
        // Each round has a new mediation, which must initialise and load again before it can show
        // anything.
        runtime.RunFrames(90);
        service->ShowRewardedVideo(RewardedVideoTrigger::CoinsDoubled, Record("a"));
        runtime.RunFrames(400);
        EXPECT_EQ(results, std::vector<std::string>{"a false"}) << static_cast<int>(outcome);
        // Drops the old service before the next Make installs another mediation. Without this it
        // would live until the assignment in Make, after the new mediation is already in place.
        service.reset();
    }
}

TEST_F(RewardedVideoServiceTest, NotReadyDefersToTheAdLoaderInFrontWithTheTrigger) {
    Make();
    // No frame has run since Make, so the mediation is not even initialised and no video can be
    // ready.
    service->ShowRewardedVideo(RewardedVideoTrigger::ReviveInBattle, Record("a"));
    ASSERT_EQ(popups->Requests.size(), 1u);
    const auto& request = popups->Requests[0];
    EXPECT_EQ(request.Type, "AdLoader");
    EXPECT_TRUE(request.Additive);
    auto* data = request.Data.Get<AdLoaderPopupData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Trigger, RewardedVideoTrigger::ReviveInBattle);
    // The popup owns the callback: a load failure in the meantime does not answer it.
    mediation->Callbacks.OnRewardedAdFailedToLoad.Invoke("unit", Zentrio::ZTErrorInfo{204, "No fill"});
    EXPECT_TRUE(results.empty());
    // Cancel: the popup answers false, once.
    data->OnSuccess(false);
    EXPECT_EQ(results, std::vector<std::string>{"a false"});
}

TEST_F(RewardedVideoServiceTest, TheAdLoaderReissueShowsTheVideoAndAnswersOnce) {
    Make();
    service->ShowRewardedVideo(RewardedVideoTrigger::ReviveOnTrack, Record("a"));
    auto* data = popups->Requests.at(0).Data.Get<AdLoaderPopupData>();
    runtime.RunFrames(90);
    ASSERT_TRUE(service->IsVideoReady());
    // Plays the popup's part: once a video is ready, the trigger and callback it was given go back
    // to the service as a new request. The original requester must still hear just one answer.
    service->ShowRewardedVideo(data->Trigger, data->OnSuccess);
    runtime.RunFrames(400);
    EXPECT_EQ(results, std::vector<std::string>{"a true"});
}

TEST_F(RewardedVideoServiceTest, AReplacedRequestIsAnsweredFalse) {
    Make();
    runtime.RunFrames(90);
    service->ShowRewardedVideo(RewardedVideoTrigger::CoinsDoubled, Record("a"));
    service->ShowRewardedVideo("skin_hat_03", Record("b"));
    // No frame runs between the two requests, so the first is answered inside the second call.
    EXPECT_EQ(results, std::vector<std::string>{"a false"});
    // A placement given as free text has no matching trigger, and the one from the first request
    // must not linger.
    EXPECT_EQ(service->RememberedTrigger(), RewardedVideoTrigger::Unknown);
    // The first video is on screen, so nothing is ready for the second: "AdLoader" holds it.
    ASSERT_EQ(popups->Requests.size(), 1u);
    runtime.RunFrames(400);
    // The first video's end answers nobody: its requester was already told.
    EXPECT_EQ(results, std::vector<std::string>{"a false"});
}

TEST_F(RewardedVideoServiceTest, TheAdUnitIsTheAndroidOne) {
    Make();
    EXPECT_EQ(service->AdUnitId(), Zentrio::ZTMediationSettings::Instance().AndroidRewardedAdUnitId);
}

} // namespace
