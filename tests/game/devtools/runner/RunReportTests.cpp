/*
 * Checks the text a run report gives for each level and for the whole run, and that its digest
 * changes with the logged entries, so two runs can be compared by one number.
 */
#include "game/devtools/runner/RunReport.h"

#include <gtest/gtest.h>

using namespace Game::Runner;

namespace {

TEST(RunReportTest, PrintsOneLinePerLevelAndTheTotals) {
    RunReport report;
    EXPECT_EQ(report.Add({0, "Regular", LevelOutcome::Win, 700, 25, 25}),
              "level=0 type=Regular outcome=win frames=700 gems=25 balance=25");
    EXPECT_EQ(report.Add({1, "Boss", LevelOutcome::Fail, 300, 0, 25}), "level=1 type=Boss outcome=fail frames=300 gems=0 balance=25");
    EXPECT_EQ(report.Add({2, "Bonus", LevelOutcome::Timeout, 36000, 0, 25}),
              "level=2 type=Bonus outcome=timeout frames=36000 gems=0 balance=25");
    const std::string totals = report.TotalsLine();
    // The text is cut before the digest, so the counts are compared without fixing a hash value;
    // the frames are the sum 700 + 300 + 36000 = 37000.
    EXPECT_EQ(totals.substr(0, totals.find(" digest=")), "levels=3 wins=1 fails=1 timeouts=1 frames=37000");
    // The 8 taken off is the length of " digest=", which leaves exactly 16 characters for the
    // value at the end of the line.
    EXPECT_EQ(totals.size() - totals.find(" digest=") - 8, 16u) << totals;
}

TEST(RunReportTest, TheDigestFollowsEveryEntryAndItsFrame) {
    // Each call fills a fresh report, so no entries carry over between the digests compared below.
    auto digest = [](std::vector<std::pair<int64_t, std::string>> entries) {
        RunReport report;
        for (const auto& [frame, entry] : entries) report.Log(frame, entry);
        return report.Digest();
    };
    const uint64_t base = digest({{1, "LevelEvents.Load"}, {85, "LevelEvents.Loaded"}});
    EXPECT_EQ(digest({{1, "LevelEvents.Load"}, {85, "LevelEvents.Loaded"}}), base);
    EXPECT_NE(digest({{1, "LevelEvents.Load"}, {86, "LevelEvents.Loaded"}}), base);      // a frame later
    EXPECT_NE(digest({{85, "LevelEvents.Loaded"}, {1, "LevelEvents.Load"}}), base);      // another order
    EXPECT_NE(digest({{1, "LevelEvents.Load"}, {85, "LevelEvents.Loaded "}}), base);     // another entry
    EXPECT_NE(digest({{1, "LevelEvents.Load"}, {8, "5 LevelEvents.Loaded"}}), base);     // entries do not run together
    // A run that stops short, with its last entry missing, must differ too.
    EXPECT_NE(digest({{1, "LevelEvents.Load"}}), base);
}

} // namespace
