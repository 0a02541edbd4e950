/*
 * Tests when the banner is shown and hidden. Each test dispatches game events through the context
 * to a running controller, steps frames by hand to get past the mediation's start-up, and reads
 * the result from the simulated mediation's banner state.
 */
#include "AdsTestSupport.h"

#include "game/monetization/ads/BannersController.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/startup/App.h"

#include <gtest/gtest.h>

using namespace Game;
using Events::GameEvents;
using Zentrio::BannerState;

namespace {

class BannersControllerTest : public ::testing::Test {
protected:
    BannersControllerTest() {
        // The mode is static and would carry over from one test to the next, so it is reset here
        // and again in the destructor.
        App::ResetForTests();
        App::SetMode(App::Mode::Production);
        mediation = AdsTest::InstallMediation();
        controller = std::make_shared<BannersController>(model);
        context->Run({controller});
    }
    ~BannersControllerTest() override { App::ResetForTests(); }

    // Declared first, so it is built before the context's object is created and destroyed after
    // the other members.
    Engine::Runtime runtime;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<Zentrio::SimulatedMediation> mediation;
    std::shared_ptr<BannersController> controller;
    AdsTest::Context* context = AdsTest::MakeContext();
};

TEST_F(BannersControllerTest, ShownOnceTheMediationIsInitialisedThenHiddenByNoAds) {
    context->DispatchEvent(GameEvents::PlayerStateLoaded);
    EXPECT_TRUE(controller->IsWaitingForMediation());
    EXPECT_EQ(mediation->Banner(), BannerState::Hidden);
    // Start-up takes 30 frames; one more lets the controller act on it.
    runtime.RunFrames(31);
    EXPECT_EQ(mediation->Banner(), BannerState::Shown);
    model->SetNoAdsPurchased();
    context->DispatchEvent(GameEvents::NoAdsPurchased);
    EXPECT_EQ(mediation->Banner(), BannerState::Hidden);
    // The model remembers the purchase, so the event that asked for the banner earlier must not
    // bring it back.
    context->DispatchEvent(GameEvents::PlayerStateLoaded); // a later start
    runtime.RunFrames(10);
    EXPECT_EQ(mediation->Banner(), BannerState::Hidden);
}

TEST_F(BannersControllerTest, ShownAtOnceWhenTheMediationIsReady) {
    runtime.RunFrames(31);
    context->DispatchEvent(GameEvents::PlayerStateLoaded);
    EXPECT_EQ(mediation->Banner(), BannerState::Shown);
    context->DispatchEvent(GameEvents::DebugPanelShown);
    EXPECT_EQ(mediation->Banner(), BannerState::Hidden);
}

TEST_F(BannersControllerTest, NoBannerWhenNoAdsIsBoughtBeforeTheMediationIsUp) {
    context->DispatchEvent(GameEvents::PlayerStateLoaded);
    model->SetNoAdsPurchased();
    context->DispatchEvent(GameEvents::NoAdsPurchased);
    EXPECT_FALSE(controller->IsWaitingForMediation());
    // Well past frame 30, where a wait still pending would have shown the banner.
    runtime.RunFrames(60);
    EXPECT_EQ(mediation->Banner(), BannerState::Hidden);
}

TEST_F(BannersControllerTest, NoBannerInBuildsWithoutAds) {
    App::ResetForTests();
    // The controller has been running in Production until now, so this passes only if the mode is
    // read when the event comes, not kept from construction.
    App::SetMode(App::Mode::DevelopmentNoAds);
    runtime.RunFrames(31);
    context->DispatchEvent(GameEvents::PlayerStateLoaded);
    EXPECT_EQ(mediation->Banner(), BannerState::Hidden);
}

} // namespace
