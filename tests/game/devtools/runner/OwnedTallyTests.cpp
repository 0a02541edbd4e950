#include "game/devtools/runner/OwnedTally.h"

#include <gtest/gtest.h>

namespace Game::Runner {
namespace {

// A level loaded again under its own number before it ended is a reload; a new number, or the
// same number after the level ended (a restart, the next pass of the loop), starts afresh. The
// gems bought count for the level they came in.
TEST(OwnedTallyTest, CountsReloadsAndBoughtGemsPerLevel) {
    OwnedTally tally;
    tally.OnLoad(2, false);
    tally.OnPurchasedGems(1500);
    tally.OnLoad(2, true); // the bought offer reloads the level
    tally.OnLoad(2, true);
    EXPECT_EQ(tally.EndLevel({4, "Hat_Cowboy", {"Bat", "Cat"}}),
              " reloads=2 iap_gems=1500 hats_owned=4 hat_worn=Hat_Cowboy monsters=Bat,Cat");

    tally.OnLoad(2, false); // the same number after the level ended: no reload
    EXPECT_EQ(tally.EndLevel({}), " reloads=0 iap_gems=0 hats_owned=0 hat_worn=none monsters=none");

    tally.OnLoad(3, false);
    tally.OnLoad(4, true); // another number while in a level: a new level, not a reload
    EXPECT_EQ(tally.Reloads(), 0);
    EXPECT_EQ(tally.TotalReloads(), 2);
}

} // namespace
} // namespace Game::Runner
