/*
 * Plays the offer popup through its whole life: opening, buying, failing, timing out and closing.
 * Button presses go into the popup controller, the scripted store answers when the test tells it
 * to, and the results are read from the journal lines, the popup recorder, the model and the hat
 * states. Wall time and frames are moved separately, so a change of the clock reaches the screen
 * after a frame has run.
 */
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Label.h"
#include "tests/game/monetization/offers/limited/LimitedOfferTestSupport.h"

#include <gtest/gtest.h>

using namespace Game;
using namespace LimitedOfferTests;

namespace {

// Starts every test with the popup already open, which is why each expected journal begins with
// "Show". The offer controller sits on the same context, so store reports meet both controllers.
class LimitedOfferPopupTest : public OfferFixture {
protected:
    void SetUp() override {
        controller = MakeController();
        popup = MakePopup();
        Open(*popup);
        // The reward is kept as text because the journal writes the amount into its "Gems" line.
        gems = std::to_string(offer->GetGemsRewards());
    }
    void Buy() { Press(view->_ctaButton.Get()); }
    void Close() { Press(view->_closeButton.Get()); }
    // Long enough for the hide delay and the hide animation.
    void Settle() { Frames(90); }
    std::string Price() const { return view->_ctaButton.Get()->_textField.Get()->Text(); }
    std::string Timer() const { return view->_countDownTimer.Get()->_timeText.Get()->Text(); }
    const std::vector<MonsterPopupTests::Request>& Requests() const { return popups->Requests; }

    std::shared_ptr<LimitedOfferController> controller;
    std::shared_ptr<LimitedOfferPopupController> popup;
    std::string gems;
    // The premium hats before any grant; a bundle takes three of the four.
    const std::vector<SkinState> untouched{SkinState::Unlocked, SkinState::Unlocked, SkinState::Unlocked, SkinState::Unlocked};
};

TEST_F(LimitedOfferPopupTest, TheFirstShowingStartsTheTimerMarksTheOfferShownAndFillsTheBundle) {
    EXPECT_TRUE(popup->IsContentShown());
    EXPECT_TRUE(model->IsLimitedOfferShown());
    EXPECT_EQ(offer->GetOfferTimeoutSeconds(), 3600);
    EXPECT_EQ(lines, (std::vector<std::string>{"Show"}));
    EXPECT_EQ(Price(), "2.99 USD");
    EXPECT_EQ(view->_gemsAmount.Get()->Text(), settings->RewardsFormatter.Format(offer->GetGemsRewards()));
    Frames(30); // the show animation
    EXPECT_TRUE(Interactable());
    // 3600 - 61 leaves 3539 seconds, which is 58 minutes and 59 seconds. The frame after it lets
    // the label take the new value.
    Seconds(61);
    Frames(1);
    EXPECT_EQ(Timer(), "58m:59s");
}

TEST_F(LimitedOfferPopupTest, ABoughtBundleIsGrantedInOrderThenTheFreeMonsterAndTheSameLevelAgain) {
    // At level 1 a reload that reset the level or moved on to the next one would show in the final
    // level check.
    model->IncreaseLevelNumber();
    const int level = model->LevelNumber();
    // Read before the purchase, since the reward monster changes once the one at the configured
    // index is owned.
    const MonsterType monster = offer->GetRewardMonsterType();
    Buy();
    Buy(); // a second press while the store works starts nothing
    EXPECT_EQ(store->Bought, std::vector<IAPType>{IAPType::NoAds});
    EXPECT_FALSE(Interactable());
    store->Succeed();
    // Gems come before hats, and three hats make a single SkinChanged line. The first is worn, the
    // next two are owned, and the fourth lies beyond HatsAmount and stays unlocked.
    EXPECT_EQ(lines, (std::vector<std::string>{"Show", "Gems " + gems + " IAP LimitedOffer",
                                               "SkinChanged Hat: Equipped Owned Owned Unlocked"}));
    EXPECT_EQ(gemsFrom, view->GemsAnchor());
    EXPECT_EQ(hats->GetActiveSkinIndex(SkinType::Hat), 0);
    EXPECT_TRUE(popup->IsPopupShown()); // the hide waits PopupHideDelay
    Settle();
    EXPECT_FALSE(popup->IsPopupShown());
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].Type, "MonsterUnlock");
    EXPECT_EQ(Requests()[0].Data.Type, monster);
    EXPECT_TRUE(Requests()[0].Data.IsFree);
    EXPECT_EQ(lines.back(), "Hide");
    // The level reloads once the monster popup has gone.
    Frames(3);
    EXPECT_EQ(lines.back(), "Hide");
    // The recorder keeps a request until it is cleared, so clearing it plays the monster popup
    // going away. Until then the reload is held back, as the three frames above show.
    popups->Requests.clear();
    Frames(2);
    EXPECT_EQ(lines.back(), "Load");
    EXPECT_EQ(model->LevelNumber(), level);
    EXPECT_FALSE(offer->IsPurchasePending());
    // The store's report of the finished purchase changes nothing more.
    store->PurchaseFinished.Invoke();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Load"), 1);
}

TEST_F(LimitedOfferPopupTest, AFailedPurchaseGrantsNothingAndLeavesThePopupUsable) {
    struct Case {
        const char* Name;
        bool Throws;
    };
    for (const Case c : {Case{"the store fails or is cancelled", false}, Case{"the buy cannot start", true}}) {
        // In the throwing row no store signal follows, so the popup has to undo its purchase state
        // within the press itself. The second row can buy at all because the first left the popup
        // usable.
        store->ThrowOnBuy = c.Throws;
        Buy();
        if (!c.Throws) store->Fail();
        EXPECT_FALSE(popup->IsPurchaseRequested()) << c.Name;
        EXPECT_TRUE(Interactable()) << c.Name;
        EXPECT_FALSE(offer->IsPurchasePending()) << c.Name;
        EXPECT_EQ(model->GemsBalance, 0) << c.Name;
        EXPECT_EQ(PremiumStates(), untouched) << c.Name;
        // The countdown runs on.
        const std::string before = Timer();
        // The clock is frozen between calls, so without this step the text would stay the same
        // however many frames ran.
        Seconds(5);
        Frames(1);
        EXPECT_NE(Timer(), before) << c.Name;
    }
    // A late success of the failed buy is a restore: no bundle.
    store->Succeed();
    EXPECT_EQ(model->GemsBalance, 0);
    Close();
    Settle();
    EXPECT_FALSE(popup->IsPopupShown());
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(lines, (std::vector<std::string>{"Show", "Hide"}));
}

TEST_F(LimitedOfferPopupTest, ASuccessAfterThePopupClosedStillGrantsTheBundleOnce) {
    Buy();
    // The press raises the button's signal directly, so closing works here although a purchase is
    // under way.
    Close();
    Settle();
    EXPECT_FALSE(popup->IsPopupShown());
    EXPECT_TRUE(Requests().empty());
    // The mark outlives the popup, and it is what lets the late success count as this offer's
    // purchase.
    EXPECT_TRUE(offer->IsPurchasePending());
    store->Succeed();
    EXPECT_EQ(lines, (std::vector<std::string>{"Show", "Hide", "Gems " + gems + " IAP LimitedOffer",
                                               "SkinChanged Hat: Equipped Owned Owned Unlocked"}));
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].Type, "MonsterUnlock");
    EXPECT_TRUE(Requests()[0].Data.IsFree);
    // As with an open popup, the level reload waits for the monster popup to go.
    popups->Requests.clear();
    Frames(2);
    EXPECT_EQ(lines.back(), "Load");
    // A second success (a restore) grants nothing more.
    store->Succeed();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Load"), 1);
    // The balance started at zero, so equality with one reward shows that the second success added
    // nothing.
    EXPECT_EQ(model->GemsBalance, offer->GetGemsRewards());
}

TEST_F(LimitedOfferPopupTest, ARestoreOrAnotherProductGrantsNothing) {
    store->Succeed(IAPType::NoAds); // restored: no pending mark
    store->Succeed(IAPType::VipSubscription);
    Buy();
    store->Succeed(IAPType::VipSubscription); // another product's report is not this purchase
    // Both reports for the other product also raise PurchaseFinished, which carries no product
    // type. The request must survive that signal too, not just the typed ones.
    store->Fail(IAPType::VipSubscription);
    EXPECT_TRUE(popup->IsPurchaseRequested());
    EXPECT_EQ(model->GemsBalance, 0);
    EXPECT_EQ(PremiumStates(), untouched);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(LimitedOfferPopupTest, TheTimeRunningOutHidesThePopupOnceUnlessAPurchaseIsAsked) {
    Buy();
    // The timer is 400 seconds past its end, yet the popup has to stay while the store's answer is
    // awaited.
    Seconds(4000);
    Frames(30);
    EXPECT_TRUE(popup->IsPopupShown());
    EXPECT_FALSE(popup->IsTimedOut());
    store->Fail();
    // The time-out that was held back takes effect on the first frame after the failure.
    Frames(1);
    EXPECT_TRUE(popup->IsTimedOut());
    Settle();
    EXPECT_FALSE(popup->IsPopupShown());
    EXPECT_EQ(lines, (std::vector<std::string>{"Show", "Hide"}));
    EXPECT_FALSE(offer->IsOfferAvailable());
    // Its level loads again: the offer is over.
    for (int i = 0; i < settings->AvailableFromLevel; ++i) model->IncreaseLevelNumber();
    // The player now stands at the offer's own level, so the expired timer is what refuses the
    // request.
    context->DispatchEvent(Events::LevelEvents::Loaded);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(LimitedOfferPopupTest, TheViewsTimerEndHidesThePopupOnceButNotDuringAPurchase) {
    Buy();
    // The wall clock has not moved in this test: the view's signal alone can end the popup, and a
    // running purchase makes it ignored.
    view->TimerEnded.Invoke();
    EXPECT_FALSE(popup->IsTimedOut());
    store->Fail();
    view->TimerEnded.Invoke();
    // A repeated signal must not start a second hide, which would add another "Hide" line.
    view->TimerEnded.Invoke();
    EXPECT_TRUE(popup->IsTimedOut());
    Settle();
    EXPECT_FALSE(popup->IsPopupShown());
    EXPECT_EQ(lines, (std::vector<std::string>{"Show", "Hide"}));
}

TEST_F(LimitedOfferPopupTest, TheStandInAnswerClosesThePopup) {
    // SetUp opened the popup before an answerer was installed, so it is closed first and opened
    // again under the new answer.
    Close();
    Settle();
    answers->Answerer = [](const std::string&) { return StandInAnswer::Accept; };
    Open(*popup);
    EXPECT_TRUE(popup->IsPopupShown());
    Settle();
    EXPECT_FALSE(popup->IsPopupShown());
    // Accepting closes the popup without buying anything.
    EXPECT_TRUE(store->Bought.empty());
    EXPECT_EQ(lines, (std::vector<std::string>{"Show", "Hide", "Show", "Hide"}));
}

} // namespace
