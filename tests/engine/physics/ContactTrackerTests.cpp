/*
 * Checks that ContactTracker compares each step's touching pairs with those of the step before and
 * sorts them into entered, stayed and exited.
 */
#include "engine/physics/ContactTracker.h"

#include <gtest/gtest.h>

using namespace Engine;

using Pairs = std::vector<ColliderPair>;

TEST(ContactTracker, ReportsEnterStayExitSortedByPair) {
    ContactTracker tracker;
    auto first = tracker.Update({{5, 2}, {1, 3}, {1, 3}});
    EXPECT_EQ(first.Entered, (Pairs{{1, 3}, {2, 5}})); // swapped into order, duplicates merged
    EXPECT_TRUE(first.Stayed.empty());
    EXPECT_TRUE(first.Exited.empty());

    // {2, 5} is in both steps and stays, {4, 6} is new, and {1, 3} is gone.
    auto second = tracker.Update({{2, 5}, {4, 6}});
    EXPECT_EQ(second.Entered, (Pairs{{4, 6}}));
    EXPECT_EQ(second.Stayed, (Pairs{{2, 5}}));
    EXPECT_EQ(second.Exited, (Pairs{{1, 3}}));

    auto third = tracker.Update({});
    EXPECT_EQ(third.Exited, (Pairs{{2, 5}, {4, 6}}));
}

TEST(ContactTracker, ForgottenColliderLeavesSilentlyAndEntersAgain) {
    ContactTracker tracker;
    tracker.Update({{1, 2}, {2, 3}, {3, 4}});
    // Drops both pairs that contain 2, so {2, 3} can vanish without an exit and {1, 2} counts as
    // new.
    tracker.Forget(2);
    EXPECT_EQ(tracker.Touching(), (Pairs{{3, 4}}));
    auto next = tracker.Update({{1, 2}, {3, 4}});
    EXPECT_TRUE(next.Exited.empty());
    EXPECT_EQ(next.Entered, (Pairs{{1, 2}}));
}
