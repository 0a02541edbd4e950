/*
 * Tests the controller behind a rewarded video button, with the button and the video service both
 * faked. A test fires the button's signals, then plays the end of the video by calling the
 * callback the fake service kept, so it picks both the moment and the result. Successes are
 * counted by a listener, and a probe in the same context collects the events the controller
 * dispatches.
 */
#include "AdsTestSupport.h"

#include "game/monetization/ads/CtaButtonController.h"
#include "game/shell/events/GameEvents.h"

#include <gtest/gtest.h>

using namespace Game;
using Events::GameEvents;

namespace {

class FakeButton : public ICtaButton {
public:
    // Read through IsAdsEnabled on each call, so a test can switch it while the controller is
    // running.
    bool AdsEnabled = true;
    Corvane::Signals::Signal<> ClickedSignal;
    Corvane::Signals::Signal<> ShowedSignal;
    bool IsAdsEnabled() const override { return AdsEnabled; }
    Corvane::Signals::Signal<>& Clicked() override { return ClickedSignal; }
    Corvane::Signals::Signal<>& Showed() override { return ShowedSignal; }
};

class FakeVideos : public IRewardedVideoService {
public:
    std::vector<std::string> Placements;
    // Holds the latest request's callback only. It is empty until the first request, and calling
    // it then would throw.
    std::function<void(bool)> Callback;
    void ShowRewardedVideo(RewardedVideoTrigger trigger, std::function<void(bool)> callback) override {
        // Both overloads end in the text one, so Placements holds names whichever was called:
        // RewardedVideoTrigger::CoinsDoubled is recorded as "CoinsDoubled".
        ShowRewardedVideo(ToString(trigger), std::move(callback));
    }
    void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> callback) override {
        Placements.push_back(placement);
        Callback = std::move(callback);
    }
    bool IsVideoReady() const override { return true; }
};

// Listens as a second controller in the tested one's context, which is how the dispatched event
// reaches it.
class Probe : public Corvane::Essence::Controller {
public:
    Probe() {
        AddListener(GameEvents::RewardedButtonShowed,
                    Corvane::Signals::Callback<const std::string&>([this](const std::string& name) { Showed.push_back(name); }));
    }
    std::vector<std::string> Showed;
};

class CtaButtonControllerTest : public ::testing::Test {
protected:
    // Only the controller is built here; the button, videos and probe it is run with are members
    // and exist already.
    CtaButtonControllerTest() {
        controller = std::make_shared<CtaButtonController>(button, RewardedVideoTrigger::CoinsDoubled, videos);
        controller->Success.AddListener([this] { ++successes; });
        context->Run({controller, probe});
    }

    FakeButton button; // outlives the runtime, which disposes the controller
    Engine::Runtime runtime;
    std::shared_ptr<FakeVideos> videos = std::make_shared<FakeVideos>();
    std::shared_ptr<CtaButtonController> controller;
    std::shared_ptr<Probe> probe = std::make_shared<Probe>();
    AdsTest::Context* context = AdsTest::MakeContext();
    int successes = 0;
};

TEST_F(CtaButtonControllerTest, AClickAsksForAVideoAndOnlyAWatchedOneSucceeds) {
    button.ClickedSignal.Invoke();
    ASSERT_EQ(videos->Placements, std::vector<std::string>{"CoinsDoubled"});
    videos->Callback(false);
    EXPECT_EQ(successes, 0);
    // A new trigger applies to later clicks of the same running controller, so the next placement
    // differs from the first.
    controller->SetTrigger(RewardedVideoTrigger::ReviveOnTrack);
    button.ClickedSignal.Invoke();
    EXPECT_EQ(videos->Placements.back(), "ReviveOnTrack");
    videos->Callback(true);
    EXPECT_EQ(successes, 1);
}

TEST_F(CtaButtonControllerTest, WithAdsOffAClickSucceedsWithoutAVideo) {
    button.AdsEnabled = false;
    button.ClickedSignal.Invoke();
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(videos->Placements.empty());
}

TEST_F(CtaButtonControllerTest, EachShowingIsReportedOneFrameLaterWithTheTriggerName) {
    button.ShowedSignal.Invoke();
    EXPECT_TRUE(probe->Showed.empty());
    runtime.RunFrames(1);
    EXPECT_EQ(probe->Showed, std::vector<std::string>{"CoinsDoubled"});
    // With ads off a showing is not reported. Two frames are more than the one-frame delay, so a
    // late report would raise the count to 2.
    button.AdsEnabled = false;
    button.ShowedSignal.Invoke();
    runtime.RunFrames(2);
    EXPECT_EQ(probe->Showed.size(), 1u);
}

TEST_F(CtaButtonControllerTest, AVideoEndingAfterTheControllerIsGoneGrantsNothing) {
    button.ClickedSignal.Invoke();
    // A video service may still hold the callback when the controller goes, so calling it after
    // Dispose has to be harmless. The copy stands for that held callback.
    auto callback = videos->Callback;
    controller->Dispose();
    callback(true);
    EXPECT_EQ(successes, 0);
}

} // namespace
