/*
 * Follows the panel that stands in for an ad on the screen, from the show call to the end of the
 * ad. The simulated mediation runs the ad on the frame clock and opens the panel, whose countdown
 * and close box are then checked through the scene and the input system. A test first runs 91
 * frames so that an ad is loaded, then shows it and counts frames to its end. With nothing drawn,
 * the same ad runs its course with no panel.
 */
#include "platform/publisher/mediation/SimulatedAdPanel.h"
#include "platform/publisher/mediation/SimulatedMediation.h"

#include "engine/app/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Zentrio {
namespace {

// Initialised and loaded after 30 + 60 frames of 1/60 s; an ad lasts 3 s.
SimulatedMediationOptions WithPanel(SimulatedAdPanelMode mode, SimulatedAdOutcome outcome = SimulatedAdOutcome::Watched) {
    SimulatedMediationOptions options;
    options.InitDelay = 0.5;
    // Makes each load succeed, so no test depends on a random draw.
    options.FillChance = 1.0;
    options.LoadLatency = 1.0;
    options.AdDuration = 3.0;
    options.Outcome = outcome;
    options.Panel = mode;
    return options;
}

// A press and release at the centre of the object on the screen, through the engine's input.
void Press(Engine::Runtime& runtime, const char* name) {
    Engine::GameObject* object = Engine::GameObject::Find(name);
    // Leaves only this helper when the object is missing; the calling test goes on and fails at
    // its own checks.
    ASSERT_NE(object, nullptr) << name;
    Engine::Vector3 corners[4];
    Engine::RectTransform::Of(*object).GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre.
    const Engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    Engine::InputSystem::Current().QueueMouseButton(0, true, centre);
    // The press gets a frame of its own before the release, so a click takes two frames.
    runtime.RunFrame();
    Engine::InputSystem::Current().QueueMouseButton(0, false, centre);
    runtime.RunFrame();
}

// Filled by callbacks that hold a reference to it, so it has to live for as long as the test runs
// frames.
struct Shown {
    std::vector<std::string> Results;
    int Closed = 0;
};

void ShowRewarded(SimulatedMediation& mediation, Shown& shown) {
    // Each call adds another listener, so a second call on the same mediation would count a close
    // twice.
    mediation.Callbacks.OnRewardedAdClosed.Add([&shown](const std::string&, const ZTAdInfo&) { ++shown.Closed; });
    mediation.ShowRewarded([&shown](bool watched) { shown.Results.push_back(watched ? "watched" : "not watched"); }, "ReviveOnTrack");
}

TEST(SimulatedAdPanelTest, ShowsTheAdWithItsCountdownAndGoesAwayWhenItEnds) {
    Engine::Runtime runtime;
    auto mediation = SimulatedMediation::Create(WithPanel(SimulatedAdPanelMode::Always));
    // One frame more than the 90 for start-up and loading, so rounding in the sums cannot leave
    // the ad unready.
    runtime.RunFrames(91);
    Shown shown;
    ShowRewarded(*mediation, shown);
    ASSERT_NE(mediation->Panel(), nullptr);
    EXPECT_TRUE(mediation->Panel()->IsShown());
    EXPECT_NE(Engine::GameObject::Find(SimulatedAdPanel::CloseBoxName), nullptr);
    EXPECT_EQ(mediation->Panel()->CountdownText(), "Reward in 3");
    runtime.RunFrames(61); // a little over a second
    // 61 frames leave about 1.98 s, and the countdown rounds up to 2.
    EXPECT_EQ(mediation->Panel()->CountdownText(), "Reward in 2");
    // 186 frames in all, a little past the 180 of a 3 s ad.
    runtime.RunFrames(125);
    EXPECT_EQ(shown.Results, std::vector<std::string>{"watched"});
    EXPECT_EQ(shown.Closed, 1);
    EXPECT_FALSE(mediation->Panel()->IsShown());
    // The panel's object has left the scene, while the mediation still answers for the panel
    // itself.
    EXPECT_EQ(Engine::GameObject::Find(SimulatedAdPanel::PanelName), nullptr);

    // An interstitial shows on the same panel.
    int interstitials = 0;
    mediation->Callbacks.OnInterstitialClosed.Add([&](const std::string&, const ZTAdInfo&) { ++interstitials; });
    mediation->ShowInterstitial("LevelComplete", {});
    EXPECT_TRUE(mediation->Panel()->IsShown());
    EXPECT_EQ(mediation->Panel()->CountdownText(), "Ad ends in 3");
    runtime.RunFrames(185);
    EXPECT_EQ(interstitials, 1);
    EXPECT_FALSE(mediation->Panel()->IsShown());
}

TEST(SimulatedAdPanelTest, TheCloseBoxEndsARewardedAdClosedEarlyWithoutItsReward) {
    Engine::Runtime runtime;
    auto mediation = SimulatedMediation::Create(WithPanel(SimulatedAdPanelMode::Always));
    runtime.RunFrames(91);
    Shown shown;
    ShowRewarded(*mediation, shown);
    // Half a second in, well before the reward is due.
    runtime.RunFrames(30);
    Press(runtime, SimulatedAdPanel::CloseBoxName);
    EXPECT_EQ(shown.Results, std::vector<std::string>{"not watched"});
    EXPECT_EQ(shown.Closed, 1);
    EXPECT_FALSE(mediation->IsShowingAd());
    EXPECT_FALSE(mediation->Panel()->IsShown());
    // Nothing more comes when the ad's time would have run out.
    runtime.RunFrames(200);
    EXPECT_EQ(shown.Results.size(), 1u);
    EXPECT_EQ(shown.Closed, 1);
}

// Headless (the test runtime draws nothing) the ad has no panel and lasts its length.
TEST(SimulatedAdPanelTest, WithoutAWindowTheAdOnlyLastsItsLength) {
    Engine::Runtime runtime;
    auto mediation = SimulatedMediation::Create(WithPanel(SimulatedAdPanelMode::WhenDrawn));
    runtime.RunFrames(91);
    Shown shown;
    ShowRewarded(*mediation, shown);
    EXPECT_EQ(mediation->Panel(), nullptr);
    EXPECT_EQ(Engine::GameObject::Find(SimulatedAdPanel::PanelName), nullptr);
    // One frame short of 3 s, so the result must still be open.
    runtime.RunFrames(179);
    EXPECT_TRUE(shown.Results.empty());
    // Two frames instead of one leave room for rounding in the summed frame times.
    runtime.RunFrames(2);
    EXPECT_EQ(shown.Results, std::vector<std::string>{"watched"});
}

} // namespace
} // namespace Zentrio
