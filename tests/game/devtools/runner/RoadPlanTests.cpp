#include "game/devtools/runner/RoadPlan.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Game::Runner;

namespace {

constexpr float Max = 3.2f;

TEST(RoadPlanTest, RunsForTheNearerOfTwoGatesSideBySideThenForPickupsOnlyWithNoGateInSight) {
    RoadPlan plan;
    plan.Goals = {{20.0f, -1.8f, true}, {20.0f, 1.8f, true}, {30.0f, 0.5f, false}, {80.0f, -2.0f, true}};
    EXPECT_FLOAT_EQ(plan.ChooseOffset(5.0f, 0.4f, {}, Max), 1.8f);
    EXPECT_FLOAT_EQ(plan.ChooseOffset(5.0f, -0.4f, {}, Max), -1.8f);
    // Past the gates: the pickup ahead, since the next gate is out of sight.
    EXPECT_NEAR(plan.ChooseOffset(21.0f, 1.8f, {}, Max), 0.5f, 1e-4f);
    // Nothing ahead at all: stay put.
    EXPECT_NEAR(plan.ChooseOffset(90.0f, -1.2f, {}, Max), -1.2f, 1e-4f);
}

TEST(RoadPlanTest, KeepsClearOfHazardsAheadAndIgnoresThoseBehindOrFarAway) {
    RoadPlan plan;
    plan.Goals = {{40.0f, 0.0f, true}};
    const std::vector<HazardSpan> saw{{29.7f, 30.3f, -1.2f, 1.2f}};
    struct Case {
        float Hero;
        bool Clear;
    };
    for (const Case c : {Case{20.0f, true}, Case{29.0f, true}, Case{10.0f, false}, Case{32.0f, false}}) {
        SCOPED_TRACE(c.Hero);
        const float x = plan.ChooseOffset(c.Hero, 0.0f, saw, Max);
        if (c.Clear) {
            EXPECT_TRUE(x <= -1.2f - RoadPlan::Clearance + 1e-4f || x >= 1.2f + RoadPlan::Clearance - 1e-4f) << x;
        } else {
            EXPECT_NEAR(x, 0.0f, 1e-4f);
        }
    }
    // A gate on a hazard's side: the bot passes the hazard on that side.
    plan.Goals = {{40.0f, -3.0f, true}};
    EXPECT_LT(plan.ChooseOffset(20.0f, 0.5f, saw, Max), -2.0f);
}

TEST(RoadPlanTest, WithTheWholeRoadBlockedTheNearestHazardIsAvoidedFirst) {
    RoadPlan plan;
    const std::vector<HazardSpan> hazards{{25.0f, 25.5f, -4.0f, 0.0f}, {33.0f, 33.5f, 0.0f, 4.0f}};
    EXPECT_GT(plan.ChooseOffset(20.0f, 0.0f, hazards, Max), 0.0f);
}

} // namespace
