/*
 * Drives the push-token controller against a simulated messaging service and reads the result from
 * the attribution lines in the recording sink. Each case installs its service first, then builds
 * the controller, runs a few frames and only then looks at the sink. A separate test pins the
 * simulated token as repeatable for one seed, different for another and 32 characters long.
 */
#include "AnalyticsTestSupport.h"

#include "game/monetization/analytics/PushTokenController.h"
#include "platform/push/PushMessaging.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

using Lines = std::vector<std::string>;

class PushTokenControllerTest : public ::testing::Test, protected AnalyticsTest::Fixture {};

TEST_F(PushTokenControllerTest, TheTokenIsRegisteredOnlyWhenTheServiceIsAvailable) {
    struct Case {
        Push::DependencyStatus Status;
        bool Registered;
    };
    for (const Case& c : {Case{Push::DependencyStatus::Available, true}, Case{Push::DependencyStatus::UnavailableMissing, false},
                          Case{Push::DependencyStatus::UnavailableOther, false}}) {
        // The sink is shared by all three cases, so the first case's records would otherwise be
        // counted in the next.
        Sink->Records.clear();
        auto push = Push::SimulatedPushMessaging::Create(7, c.Status);
        Push::PushMessaging::Install(push);
        PushTokenController controller;
        Runtime->RunFrames(3);
        EXPECT_EQ(controller.IsListeningForTokens(), c.Registered);
        EXPECT_EQ(Sent("attribution"), c.Registered ? Lines{"attribution SetDeviceToken"} : Lines{});
        if (!c.Registered) continue;
        // A refreshed token is registered again; none after the controller is gone.
        push->ReceiveToken("another");
        // The count adds up within a case: one line from start-up and one for the refreshed token.
        // Staying at two after the third token shows that Dispose ended the listening.
        EXPECT_EQ(Sent("attribution").size(), 2u);
        controller.Dispose();
        push->ReceiveToken("third");
        EXPECT_EQ(Sent("attribution").size(), 2u);
    }
}

TEST_F(PushTokenControllerTest, TheSimulatedTokenFollowsTheSeed) {
    EXPECT_EQ(Push::SimulatedPushMessaging::TokenFromSeed(1), Push::SimulatedPushMessaging::TokenFromSeed(1));
    EXPECT_NE(Push::SimulatedPushMessaging::TokenFromSeed(1), Push::SimulatedPushMessaging::TokenFromSeed(2));
    EXPECT_EQ(Push::SimulatedPushMessaging::TokenFromSeed(1).size(), 32u);
}

} // namespace
