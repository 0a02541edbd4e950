/*
 * Plays through the win popup from its opening to the request for the next level: the score counts
 * up, the gauge swings, one of two claims pays gems, and after a delay the popup hides. Each
 * showing takes its level, type, multiplier, rewards and ads flag from the boxed data, and these
 * decide which claims, gauge and video are in play. A press freezes the gauge and the click that
 * follows claims, so tests with a gauge raise them in that order. The recorder stores the balance
 * with each event, which proves that the gems come before the hide.
 */
#include "game/ui/popups/level/WinPopupController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/kit/RewardsButtons.h"
#include "tests/game/ui/popups/level/PopupTestSupport.h"

#include <cmath>

using namespace Game;
using namespace PopupTests;

namespace {

class WinPopupTest : public PopupFixture {
protected:
    WinPopupTest() {
        // With the delay of 0.1 s below, the count-up is over after 0.6 s, or 36 frames.
        settings->ScoreTweenDuration = 0.5f;
        settings->ScoreTweenDelay = 0.1f;
        settings->HideDelay = 0.4f;
        // Levels count from 0, so level 0, shown as "Level 1", lies below this limit and has no
        // gauge.
        settings->GaugeAvailableFromLevel = 1;
        settings->GaugeSpeed = 3.0f;
        settings->GaugeMaxAngle = 70.0f;
        // The last pair ends with the same 70 as GaugeMaxAngle; a change to one needs a look at
        // the other.
        settings->SetWedges({{5.0f, 10.0f}, {4.0f, 25.0f}, {3.0f, 42.0f}, {2.0f, 70.0f}});
        popup = Add(std::make_shared<WinPopupController>(*views.Win, settings, model, Localization(), video, answers), "Win");
    }
    void Open(int level, int64_t rewards, bool isAdsAvailable, float multiplier = 2.0f, LevelType type = LevelType::Regular) {
        // The data takes the type and multiplier ahead of the rewards, an order that differs from
        // the parameters of this helper.
        Show(*popup, Engine::AnyRef::Box(WinPopupData(level, type, multiplier, rewards, isAdsAvailable)));
    }
    CtaRewardsButton& ClaimX() { return *views.Win->_buttonClaimX.Get(); }
    RewardsButton& Claim() { return *views.Win->_buttonClaim.Get(); }
    bool PlainClaimShown() { return Claim().GetGameObject().ActiveSelf(); }
    bool GaugeShown() { return views.Win->_gaugeContainer.Get()->ActiveSelf(); }
    std::string Score() { return views.Win->_scoreText.Get()->Text(); }
    // Runs frames until the popup has hidden; the frames it took.
    int RunUntilHidden(int maxFrames) {
        // Counting from 1 makes the result the number of frames run: hidden in the very first
        // frame gives 1.
        for (int i = 1; i <= maxFrames; ++i) {
            runtime.RunFrame();
            if (!popup->IsPopupShown()) return i;
        }
        // Still shown after the last frame; the negative value fails the callers' checks for a
        // positive count.
        return -1;
    }

    std::shared_ptr<WinPopupSettings> settings = std::make_shared<WinPopupSettings>();
    std::shared_ptr<WinPopupController> popup;
};

TEST_F(WinPopupTest, OnTheFirstLevelTheMultipliedClaimPaysAtOnceWithoutAVideoAndThereIsNoPlainClaim) {
    Open(0, 10, true);
    EXPECT_TRUE(views.Win->GetGameObject().ActiveSelf());
    EXPECT_EQ(views.Win->_levelText.Get()->Text(), "Level 1");
    EXPECT_EQ(ClaimX().Text(), "Claim x2");
    // The default multiplier of 2 times 10 rewards; the plain value stays 10 although its button
    // is hidden.
    EXPECT_EQ(ClaimX().Value(), 20);
    EXPECT_EQ(Claim().Value(), 10);
    EXPECT_FALSE(PlainClaimShown());
    EXPECT_FALSE(ClaimX().IsAdsEnabled());
    EXPECT_FALSE(GaugeShown());
    EXPECT_FALSE(views.Win->_chestImage.Get()->GetGameObject().ActiveSelf());
    EXPECT_EQ(heard, (std::vector<std::string>{"WinPopupShown@0"}));

    ClaimX().Pressed().Invoke();
    ClaimX().Clicked().Invoke();
    EXPECT_TRUE(video->Placements.empty());
    // The gems come at once, the popup stops taking taps and stays for the hide delay.
    EXPECT_EQ(model->GemsBalance, 20);
    EXPECT_FALSE(views.Win->_canvasGroup.Get()->Interactable);
    EXPECT_TRUE(popup->IsPopupShown());
    // A second claim in the meantime pays nothing more.
    ClaimX().Clicked().Invoke();
    const int frames = RunUntilHidden(120);
    // The hide delay of 0.4 s is 24 frames at 1/60 s; the range leaves room for rounding and for
    // the frame in which the wait starts.
    EXPECT_GE(frames, 23);
    EXPECT_LE(frames, 26);
    // Hidden and the next level asked for in the same step, after the gems.
    EXPECT_EQ(heard, (std::vector<std::string>{"WinPopupShown@0", "WinPopupHidden@20", "Next@20"}));
    EXPECT_FALSE(views.Win->GetGameObject().ActiveSelf());
    EXPECT_EQ(model->GemsBalance, 20);
}

TEST_F(WinPopupTest, TheMultipliedAmountIsTheSinglePrecisionProductTruncated) {
    // 0.7f x 10 is 7 in single precision; a double product would truncate to 6.
    Open(0, 10, true, 0.7f);
    // 0.7f is stored as about 0.69999999. Ten times that is just under 7, and the nearest
    // single-precision value is 7 itself, so the cut to an integer keeps 7.
    EXPECT_EQ(popup->MultipliedRewards(), 7);
    ClaimX().Clicked().Invoke();
    EXPECT_EQ(model->GemsBalance, 7);
}

TEST_F(WinPopupTest, WithAdsTheGaugeSwingsAPressFreezesItAndAWatchedVideoPaysTheFrozenMultiplier) {
    Open(3, 100, true);
    EXPECT_TRUE(GaugeShown());
    EXPECT_TRUE(PlainClaimShown());
    EXPECT_TRUE(ClaimX().IsAdsEnabled());
    EXPECT_FALSE(popup->IsGaugeActive()); // from the routine's second frame on
    runtime.RunFrame();
    EXPECT_TRUE(popup->IsGaugeActive());
    // The arrow follows the game clock and the multiplier the wedge under it.
    std::vector<float> angles;
    for (int i = 0; i < 20; ++i) {
        runtime.RunFrame();
        const float angle = views.Win->GaugeArrowAngle();
        angles.push_back(angle);
        // The swing is limited to 70 degrees; the 0.01 on top allows for float rounding at the
        // turning points.
        EXPECT_LE(std::fabs(angle), 70.01f);
        EXPECT_EQ(popup->Multiplier(), settings->GetGaugeMultiplier(angle));
        // The button must show what a claim at this moment would pay, so it is checked with the
        // same product and cut: a multiplier of 4 gives 400.
        EXPECT_EQ(ClaimX().Value(), static_cast<int64_t>(popup->Multiplier() * 100.0f));
    }
    EXPECT_NE(angles.front(), angles.back());

    ClaimX().Pressed().Invoke();
    const float frozenAngle = views.Win->GaugeArrowAngle();
    const float frozen = popup->Multiplier();
    // Frames in which a running gauge would have moved the arrow, so equal values afterwards prove
    // the freeze.
    runtime.RunFrames(10);
    EXPECT_FALSE(popup->IsGaugeActive());
    EXPECT_EQ(views.Win->GaugeArrowAngle(), frozenAngle);
    EXPECT_EQ(popup->Multiplier(), frozen);

    // A video that was not watched pays nothing and leaves the gauge frozen.
    ClaimX().Clicked().Invoke();
    EXPECT_EQ(video->Placements, (std::vector<std::string>{"CoinsDoubled"}));
    video->Finish(false);
    runtime.RunFrames(3);
    EXPECT_EQ(model->GemsBalance, 0);
    EXPECT_TRUE(popup->IsPopupShown());
    EXPECT_EQ(popup->Multiplier(), frozen);
    // No new press comes first: the gauge is still frozen, so this second try is paid with the
    // multiplier of the first.
    ClaimX().Clicked().Invoke();
    video->Finish(true);
    EXPECT_EQ(model->GemsBalance, static_cast<int64_t>(frozen * 100.0f));
    EXPECT_GT(RunUntilHidden(60), 0);
    // The balance began at 0, so the amount in the last event is exactly what the claim paid.
    EXPECT_EQ(heard.back(), "Next@" + std::to_string(static_cast<int64_t>(frozen * 100.0f)));
}

TEST_F(WinPopupTest, ThePlainClaimPaysTheLevelsRewards) {
    Open(1, 40, true);
    runtime.RunFrames(2);
    Claim().Clicked().Invoke();
    EXPECT_EQ(model->GemsBalance, 40);
    EXPECT_TRUE(video->Placements.empty());
    EXPECT_GT(RunUntilHidden(60), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"WinPopupShown@0", "WinPopupHidden@40", "Next@40"}));
}

TEST_F(WinPopupTest, AfterTheNoAdsPurchaseThereIsNoGaugeNoPlainClaimAndTheMultipliedClaimPaysAtOnce) {
    // Level 6 lies past the gauge's first level, so it is the false ads flag that takes the gauge
    // away.
    Open(6, 30, false, 2.0f, LevelType::Bonus);
    runtime.RunFrames(3);
    EXPECT_FALSE(GaugeShown());
    EXPECT_FALSE(popup->IsGaugeActive());
    EXPECT_FALSE(PlainClaimShown());
    EXPECT_FALSE(ClaimX().IsAdsEnabled());
    EXPECT_TRUE(views.Win->_chestImage.Get()->GetGameObject().ActiveSelf());
    ClaimX().Clicked().Invoke();
    EXPECT_EQ(model->GemsBalance, 60);
    EXPECT_TRUE(video->Placements.empty());
}

TEST_F(WinPopupTest, TheScoreCountsUpToTheRewardsAndNeverCountsDown) {
    Open(0, 250, true);
    EXPECT_EQ(Score(), "0");
    std::vector<int64_t> shown;
    // 60 frames are one second, well past the 0.6 s of delay and count-up.
    for (int i = 0; i < 60; ++i) {
        runtime.RunFrame();
        shown.push_back(views.Win->PreviousScore());
    }
    // Starts at 1 because each value is compared with the one before it; equal values pass, as
    // during the delay.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << i;
    // The count-up ends at the level's rewards, not at the multiplied amount.
    EXPECT_EQ(shown.back(), 250);
    EXPECT_EQ(Score(), settings->RewardsFormatter.Format(250));
    // The count-up lasts about 30 frames, so more than 20 ticks means they come along the way and
    // not once at the end.
    EXPECT_GT(recorder->Ticks, 20);
    // A lower value is ignored; 0 starts again.
    views.Win->SetScore(100, settings->RewardsFormatter);
    EXPECT_EQ(views.Win->PreviousScore(), 250);
    views.Win->SetScore(0, settings->RewardsFormatter);
    EXPECT_EQ(Score(), "0");
}

TEST_F(WinPopupTest, ACountUpOfNoLengthLeavesTheScoreAtZero) {
    // The controller shares this settings object, so a change made after its construction still
    // applies to the next showing.
    settings->ScoreTweenDuration = 0.0f;
    Open(0, 250, true);
    runtime.RunFrames(30);
    EXPECT_EQ(Score(), "0");
    EXPECT_EQ(recorder->Ticks, 0);
}

TEST_F(WinPopupTest, TheAnswersClaimOneFrameAfterTheShow) {
    // Accept: the multiplied claim (a video from the second level on).
    answers->AcceptAll();
    Open(2, 10, true);
    // The answer must not act within the showing itself, so no request may exist before the first
    // frame.
    EXPECT_TRUE(video->Placements.empty());
    runtime.RunFrame();
    EXPECT_EQ(video->Placements, (std::vector<std::string>{"CoinsDoubled"}));
    EXPECT_FALSE(popup->IsGaugeActive());
    video->Finish(true);
    // The multiplier depends on where the gauge stood, so the check asks just for more than the
    // plain 10.
    EXPECT_GT(model->GemsBalance, 10);
    EXPECT_GT(RunUntilHidden(60), 0);

    // Decline: the plain claim where it shows.
    answers->Answerer = [](const std::string&) { return StandInAnswer::Decline; };
    // The first claim's gems are still in the model, so the second payout is measured against this
    // value.
    const int64_t before = model->GemsBalance;
    Open(2, 10, true);
    runtime.RunFrame();
    EXPECT_EQ(model->GemsBalance, before + 10);
}

} // namespace
