/*
 * Checks when a level load makes the offer ask for its popup, and what becomes of the pending mark
 * when the store reports no sale. The opening checks bring the model to a level, build a
 * controller on the shared context, dispatch the level-loaded event and count the requests held by
 * the popup recorder. The controller has to be on the context before the event goes out.
 */
#include "tests/game/monetization/offers/limited/LimitedOfferTestSupport.h"

#include <gtest/gtest.h>

using namespace Game;
using namespace LimitedOfferTests;

namespace {

class LimitedOfferControllerTest : public OfferFixture {};

// AvailableFromLevel is 3.
TEST_F(LimitedOfferControllerTest, TheOfferOpensAtItsLevelWhileItRunsAndLaterOnlyIfNeverShown) {
    struct Case {
        const char* Name;
        int Level;
        bool Shown;
        bool StoreUp;
        bool NoAds;
        bool Opens;
    };
    const Case cases[] = {
        {"before its level", 0, false, true, false, false},
        {"the level before", 2, false, true, false, false},
        {"its level", 3, false, true, false, true},
        {"its level again while the timer runs", 3, true, true, false, true},
        {"a later level, never shown", 4, false, true, false, true},
        {"much later, never shown", 12, false, true, false, true},
        {"a later level, shown", 4, true, true, false, false},
        {"the store is not up", 3, false, false, false, false},
        {"no-ads bought", 3, false, true, true, false},
    };
    for (const Case& c : cases) {
        // The timer's end is kept in the preferences, so a row that starts the timer would
        // otherwise hand it to the rows after it.
        Engine::PlayerPrefs::DeleteAll();
        Engine::WallClock::SetUtcNow(Start);
        model = std::make_shared<GameModel>();
        for (int i = 0; i < c.Level; ++i) model->IncreaseLevelNumber();
        if (c.NoAds) model->SetNoAdsPurchased();
        offer = MakeService();
        if (c.Shown) {
            // The clock stands still after this, so a shown row has its whole hour left: at level
            // 4 it is the level that refuses the offer, not the time.
            model->SetLimitedOfferShown();
            offer->InitOfferTimer();
        }
        store->Up = c.StoreUp;
        popups->Requests.clear();
        auto controller = MakeController();
        context->DispatchEvent(Events::LevelEvents::Loaded);
        EXPECT_EQ(popups->Requests.size(), c.Opens ? 1u : 0u) << c.Name;
        if (!popups->Requests.empty()) {
            EXPECT_EQ(popups->Requests[0].Type, "LimitedOffer") << c.Name;
        }
        // The rows share one context, so a controller left on it could answer the next row's load
        // as well.
        controller->Dispose();
    }
}

TEST_F(LimitedOfferControllerTest, APendingPurchaseThatEndsWithoutASaleIsForgotten) {
    auto controller = MakeController();
    offer->MarkPurchasePending();
    // No popup exists here, so the mark has to be cleared without one.
    store->Fail();
    EXPECT_FALSE(offer->IsPurchasePending());
    store->Succeed(); // later restored: no-ads alone
    EXPECT_EQ(model->GemsBalance, 0);
    EXPECT_TRUE(popups->Requests.empty());
}

TEST_F(LimitedOfferControllerTest, ALoadWhileThePopupIsQueuedOrShownDoesNotAskAgain) {
    for (int i = 0; i < settings->AvailableFromLevel; ++i) model->IncreaseLevelNumber();
    auto controller = MakeController();
    auto popup = MakePopup();
    context->DispatchEvent(Events::LevelEvents::Loaded);
    ASSERT_EQ(popups->Requests.size(), 1u);
    popup->Request(); // what the manager does with the request
    context->DispatchEvent(Events::LevelEvents::Loaded);
    // The recorder is never cleared in this test, so its count is a running total.
    EXPECT_EQ(popups->Requests.size(), 1u);
    popup->ShowPopup();
    Frames(2);
    context->DispatchEvent(Events::LevelEvents::Loaded);
    EXPECT_EQ(popups->Requests.size(), 1u);
    view->ClosePressed.Invoke();
    Frames(60);
    EXPECT_FALSE(popup->IsPopupShown());
    // Hidden: the next load of its level asks again while the time runs.
    context->DispatchEvent(Events::LevelEvents::Loaded);
    EXPECT_EQ(popups->Requests.size(), 2u);
    EXPECT_EQ(lines, (std::vector<std::string>{"Show", "Hide"}));
}

} // namespace
