/*
 * Checks what the upgrade button offers for a given level and balance: the counter, the state with
 * its badges and grey level, the hand, and what a click pays with. A test sets the debug level,
 * then changes the balance through Balance(), which announces it; the controller answers by
 * updating the view, and the test reads the view's parts. Heard listens in the same context and
 * keeps the order of the events sent. The levels and balances sit just on either side of the
 * limits set in the base fixture.
 */
#include "game/ui/hud/upgrade/UpgradeButtonController.h"

#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "tests/game/ui/hud/upgrade/UpgradeTestSupport.h"

using namespace Game;
using namespace UpgradeTests;
using Events::GameEvents;
using Events::LevelEvents;
using State = UpgradeButtonState;

namespace {

// Writes events down as text in the order they arrive, so a test can compare a whole sequence at
// once. It keeps only a pointer: the vector belongs to the fixture and has to outlive the last
// dispatch.
class Heard : public Corvane::Essence::Controller {
public:
    explicit Heard(std::vector<std::string>* heard) {
        AddListener(GameEvents::RewardedButtonShowed,
                    Corvane::Signals::Callback<const std::string&>([heard](const std::string& name) { heard->push_back("Showed " + name); }));
        AddListener(GameEvents::Upgrade, Corvane::Signals::Callback<>([heard] { heard->push_back("Upgrade"); }));
        AddListener(GameEvents::UpgradePower, Corvane::Signals::Callback<>([heard] { heard->push_back("UpgradePower"); }));
    }
};

class UpgradeButtonTest : public UpgradeFixture {
protected:
    UpgradeButtonTest() {
        controller = std::make_shared<UpgradeButtonController>(*view, model, upgrades, multipliers, settings, video);
        context->Add(std::make_shared<Heard>(&heard));
        context->Add(controller);
        context->Initialize();
    }
    // Takes the level as an argument because each upgrade in a row is priced at its own level, not
    // at the current one.
    int64_t Price(int level) const { return upgrades->GetUpgradePrice(UpgradeType::Power, level); }
    // The model is changed first: the event carries no amount, so a listener has to read the new
    // balance from the model.
    void Balance(int64_t gems) {
        model->GemsBalance = gems;
        context->DispatchEvent(GameEvents::GemsBalanceUpdated);
    }
    bool Active(const Engine::Handle<Engine::GameObject>& part) { return part.Get()->ActiveSelf(); }
    // A hidden indicator gives "hidden", so one comparison covers both the number and its absence,
    // and an old text in a hidden label cannot pass for a count.
    std::string Counter() { return Active(view->_indicator) ? view->_indicatorText.Get()->Text() : "hidden"; }

    std::shared_ptr<UpgradeButtonController> controller;
    std::vector<std::string> heard;
};

TEST_F(UpgradeButtonTest, TheCounterCountsTheUpgradesInARowTheBalancePaysAndOneMoreWithAds) {
    const int level = model->PowerLevel;
    // The exact cost of two upgrades in a row. One gem less pays for the first only, which is the
    // edge the cases below use.
    const int64_t two = Price(level) + Price(level + 1);
    // With a price of 0 the balances below would no longer stand for two, one or no paid upgrades.
    ASSERT_GT(Price(level), 0);
    struct Case {
        int LevelNumber;
        int64_t Balance;
        const char* Counter;
        bool Hand;
    };
    // Ads and the hand both start at level 3, and the hand also needs a count of 2. At level 5
    // with the price of two, the count is 2 + 1 = 3 and the hand shows; with no gems it is 0 + 1 =
    // 1, too few for the hand.
    const Case cases[] = {
        {5, two, "3", true},          // two paid and the video
        {5, two - 1, "2", true},      // one paid and the video
        {1, two - 1, "1", false},     // no ads before MinLevelForAds, no hand before MinLevelForHand
        {1, 0, "hidden", false},
        {5, 0, "1", false},           // only the video: below MinCounterForHand
        {5, two * 1000, "99", true},  // shown at most 99
    };
    for (const Case& c : cases) {
        model->SetDebugLevel(c.LevelNumber);
        Balance(c.Balance);
        EXPECT_EQ(Counter(), c.Counter) << c.LevelNumber << " " << c.Balance;
        EXPECT_EQ(Active(view->_handContainer), c.Hand) << c.LevelNumber << " " << c.Balance;
    }
}

// A price of 0 never lowers the balance, so counting by subtraction alone would have no end;
// MaxAffordable gives it one.
TEST_F(UpgradeButtonTest, AFreePriceStopsTheCountAtTheCap) {
    settings->PowerPriceBase = 0;
    ASSERT_EQ(Price(model->PowerLevel), 0);
    EXPECT_EQ(controller->AffordableCount(0, model->PowerLevel), UpgradeButtonController::MaxAffordable);
    // Level 1 is below the level for ads, so the 99 comes from the free upgrades without a video
    // added.
    model->SetDebugLevel(1);
    Balance(0);
    EXPECT_EQ(Counter(), "99");
}

TEST_F(UpgradeButtonTest, TheStateFollowsTheBalanceAndTheAdsAndReportsTheFreeOfferOncePerShow) {
    const int64_t price = Price(model->PowerLevel);
    struct Case {
        int LevelNumber;
        int64_t Balance;
        State Expected;
    };
    // The exact price makes the button available. One gem short, the level decides: 4 is past the
    // ads limit of 3 and gives the video offer, 1 is not and gives the disabled state.
    const Case cases[] = {{1, price, State::Available}, {4, price - 1, State::AvailableForAds}, {1, price - 1, State::Disabled}};
    for (const Case& c : cases) {
        model->SetDebugLevel(c.LevelNumber);
        Balance(c.Balance);
        EXPECT_EQ(view->State, c.Expected);
        // The two badges exclude each other. The disabled state keeps the price badge, so the
        // player still sees what is missing.
        EXPECT_EQ(Active(view->_priceBadge), c.Expected != State::AvailableForAds);
        EXPECT_EQ(Active(view->_freeBadge), c.Expected == State::AvailableForAds);
    }
    // The grey level moves over 0.35 s while the view shows.
    model->SetDebugLevel(1);
    context->DispatchEvent(LevelEvents::Loaded);
    Balance(price);
    // 30 frames are 0.5 s, longer than the whole fade, while the 5 frames further down are about
    // 0.08 s and must catch it half way.
    runtime.RunFrames(30);
    EXPECT_FLOAT_EQ(view->Grayscale(), 0.0f);
    Balance(price - 1);
    runtime.RunFrames(5);
    EXPECT_GT(view->Grayscale(), 0.0f);
    EXPECT_LT(view->Grayscale(), 1.0f);
    runtime.RunFrames(30);
    EXPECT_FLOAT_EQ(view->Grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(view->_buttonImage.Get()->MaterialFloat("Brightness", 0.0f), UpgradeButtonView::ButtonBrightness);
    EXPECT_FLOAT_EQ(view->_gemImage.Get()->MaterialFloat("Brightness", 0.0f), UpgradeButtonView::GemBrightness);

    // The free offer is reported once between two shows.
    model->SetDebugLevel(4);
    context->DispatchEvent(LevelEvents::Loaded);
    // Cleared after the load, so only what the next two balance changes report is compared. Both
    // leave the button in the video state, and the second must stay silent.
    heard.clear();
    Balance(price - 1);
    Balance(price - 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"Showed FreeUpgrade"}));
    // A new load arms the report again, which brings the list to two entries.
    context->DispatchEvent(LevelEvents::Loaded);
    Balance(price - 1);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(UpgradeButtonTest, AClickPaysWithGemsOrWithAWatchedVideo) {
    model->SetDebugLevel(4);
    const int level = model->PowerLevel;
    const int64_t price = Price(level);
    Balance(price + 5);
    view->_button.Get()->Clicked().Invoke();
    EXPECT_EQ(model->GemsBalance, 5);
    EXPECT_EQ(model->PowerLevel, level + 1);
    // 5 gems left: the next one is offered for a video, reported as the state refreshes.
    EXPECT_EQ(heard, (std::vector<std::string>{"Showed FreeUpgrade", "Upgrade", "UpgradePower"}));
    EXPECT_EQ(view->_levelText.Get()->Text(), UpgradeButtonView::MultiplierText(multipliers->GetMaxTargetMultiplier()));

    heard.clear();
    ASSERT_EQ(view->State, State::AvailableForAds);
    view->_button.Get()->Clicked().Invoke();
    EXPECT_EQ(video->Placements, (std::vector<std::string>{"FreeUpgrade"}));
    // A video that was not finished gives no level and sends no event, and the button can be
    // clicked again for a new request.
    video->Finish(false);
    EXPECT_EQ(model->PowerLevel, level + 1);
    view->_button.Get()->Clicked().Invoke();
    video->Finish(true);
    EXPECT_EQ(model->PowerLevel, level + 2);
    EXPECT_EQ(model->GemsBalance, 5);
    // The free offer comes last here, while the payment with gems reported it before the upgrade
    // events. No level was loaded in between, so an upgrade also lets the offer be reported again.
    EXPECT_EQ(heard, (std::vector<std::string>{"Upgrade", "UpgradePower", "Showed FreeUpgrade"}));
}

// Debug level 0 is the first level and keeps the button hidden; 1 is the second and shows it.
// Restart brings it up just as a load would, and Started takes it away.
TEST_F(UpgradeButtonTest, ShownFromTheSecondLevelWithTheInterfaceOnHiddenWhenTheRunStarts) {
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    model->SetDebugLevel(0);
    context->DispatchEvent(LevelEvents::Loaded);
    runtime.RunFrames(30);
    EXPECT_FALSE(view->IsVisible);
    model->SetDebugLevel(1);
    context->DispatchEvent(LevelEvents::Restart);
    runtime.RunFrames(30);
    EXPECT_TRUE(view->IsVisible);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    context->DispatchEvent(LevelEvents::Started);
    runtime.RunFrames(30);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    // One decimal is kept even for a whole number, so 2 reads "X2.0".
    EXPECT_EQ(UpgradeButtonView::MultiplierText(1.5f), "X1.5");
    EXPECT_EQ(UpgradeButtonView::MultiplierText(2.0f), "X2.0");
}

} // namespace
