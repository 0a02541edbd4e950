/*
 * Tests the attribution events for level milestones and for the no-ads purchase. Complete sets the
 * level in the model and dispatches the completion; the controller sends the level's token if it
 * has one and the level is above the stored completion mark. AnalyticsController uses the same
 * mark, so the last test runs both in one context and checks that neither silences the other.
 */
#include "AnalyticsTestSupport.h"

#include "game/monetization/analytics/AnalyticsController.h"
#include "game/monetization/analytics/AttributionController.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <gtest/gtest.h>

using namespace Game;
using Events::GameEvents;
using Events::LevelEvents;

namespace {

using Lines = std::vector<std::string>;

class AttributionControllerTest : public ::testing::Test, protected AnalyticsTest::Fixture {
protected:
    // Completes each level number in turn, as the game counts them.
    void Complete(AnalyticsTest::Context* context, std::initializer_list<int> levels) {
        // The completion event carries no level, so the model has to be set before it is
        // dispatched.
        for (int level : levels) {
            model->SetDebugLevel(level);
            context->DispatchEvent(LevelEvents::Completed);
        }
    }
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
};

TEST_F(AttributionControllerTest, EveryMilestoneHasItsTokenAndNoOtherLevelHasOne) {
    AttributionController controller(model);
    // The keys are indexes from zero: 4 is the fifth level and 499 the five hundredth.
    const std::vector<std::pair<int, std::string>> milestones{{4, "w9bd4u"},   {9, "k5nv8e"},   {24, "j8pv5c"},
                                                              {39, "e6tn3q"},  {74, "r2hs7y"},  {99, "y3ql8v"},
                                                              {199, "u4fk9x"}, {299, "z5gw2r"}, {399, "m3xr6j"},
                                                              {499, "n7db6s"}};
    for (const auto& [level, token] : milestones) EXPECT_EQ(controller.MilestoneToken(level), token) << level;
    // Neighbours of milestones, such as 3 and 5 around 4, catch a lookup that is off by one; -1
    // lies below the first level.
    for (int level : {-1, 0, 3, 5, 10, 25, 100, 500, 999}) EXPECT_EQ(controller.MilestoneToken(level), "") << level;
}

TEST_F(AttributionControllerTest, AMilestoneGoesOutOnceAndTheNoAdsPurchaseHasItsToken) {
    auto controller = std::make_shared<AttributionController>(model);
    AnalyticsTest::Context* context = MakeContext();
    context->Run({controller});
    // Levels 3 and 5 have no token. The first 4 sends one, the second 4 is no longer above the
    // mark and sends nothing, and 9 sends the next.
    Complete(context, {3, 4, 5, 4, 9});
    context->DispatchEvent(GameEvents::NoAdsPurchased);
    EXPECT_EQ(Sent("attribution", {"token"}),
              (Lines{"attribution TrackEvent w9bd4u", "attribution TrackEvent k5nv8e", "attribution TrackEvent t7wz2d"}));
    // A later run replays the fifth level: the stored mark holds it back.
    controller->Dispose();
    Sink->Records.clear();
    auto later = std::make_shared<AttributionController>(model);
    AnalyticsTest::Context* laterContext = MakeContext();
    laterContext->Run({later});
    // This controller is new and has sent nothing itself, so only the stored mark can stop the
    // token of level 4.
    Complete(laterContext, {4});
    EXPECT_TRUE(Sent("attribution").empty());
}

// Whichever of the two hears the completion first, both send it once and the mark grows.
TEST_F(AttributionControllerTest, SharesTheCompletionMarkWithTheProgressionInEitherOrder) {
    for (bool attributionFirst : {true, false}) {
        // Without this the mark of 4 from the first round would hold back both reports in the
        // second.
        Engine::PlayerPrefs::DeleteAll();
        Sink->Records.clear();
        auto analytics = std::make_shared<AnalyticsController>(model);
        auto attribution = std::make_shared<AttributionController>(model);
        AnalyticsTest::Context* context = MakeContext();
        // The order in the list decides who hears the completion first. If the first listener
        // raised the mark and the second compared the level with the raised value, the second
        // would send nothing.
        if (attributionFirst) context->Run({attribution, analytics});
        else context->Run({analytics, attribution});
        // The repeat of level 4 checks that neither controller reports it twice.
        Complete(context, {4, 4});
        EXPECT_EQ(Sent("attribution", {"token"}), (Lines{"attribution TrackEvent w9bd4u"})) << attributionFirst;
        EXPECT_EQ(Sent("progression", {"level"}), (Lines{"progression Complete 005"})) << attributionFirst;
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(AnalyticsController::LastCompletedLevelKey, -1), 4);
        // The model serves both rounds, so this round's controllers must let go of it before the
        // next pair starts.
        analytics->Dispose();
        attribution->Dispose();
    }
}

} // namespace
