// The counters and the reward flight in the whole game: a three-level run with the bot, as the
// executable plays it headless.
#include "tests/game/devtools/runner/GameRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

using namespace RunnerTests;

namespace {
// RewardsAnimationSettings.ParticlesAmount of the authored settings.
constexpr int RewardParticles = 12;
} // namespace

TEST(CountersInAGameRun, EveryClaimFliesItsGemsAndUpdatesTheBalanceAndTheStoreHoldsTheirSum) {
    DataFolder data("counters_run");
    const GameRun run = RunGame({"--levels", "3", "--seed", "7", "--input", "bot", "--data-dir", data.Text()});
    ASSERT_EQ(run.ExitCode, 0);
    // The claims of the three levels, from the result lines.
    long claimed = 0;
    int levels = 0;
    const std::regex result(R"(^level=\d+ .* gems=(\d+) balance=\d+$)");
    for (const std::string& line : run.Lines) {
        std::smatch match;
        if (!std::regex_match(line, match, result)) continue;
        claimed += std::stol(match[1]);
        ++levels;
    }
    ASSERT_EQ(levels, 3);
    EXPECT_GT(claimed, 0);
    EXPECT_EQ(StoredPlayerState(data.Path)["GemsBalance"].get<long>(), claimed);

    // Each win claim: the balance is told before the next claim, and the claim's gems land with
    // a tick each (the run ends at the load after the last level, before the last claim's gems
    // have landed).
    int claims = 0;
    for (int at = run.Find("gems +"); at >= 0; at = run.Find("gems +", at + 1)) {
        if (run.Log[static_cast<size_t>(at)].find(" Win") == std::string::npos) continue;
        ++claims;
        SCOPED_TRACE(run.Log[static_cast<size_t>(at)]);
        const int next = run.Find("gems +", at + 1);
        const int updated = run.Find("GameEvents.GemsBalanceUpdated", at);
        ASSERT_GE(updated, 0);
        if (next < 0) continue;
        EXPECT_LT(updated, next);
        // The win popup's count-up ticks before the claim's gems land, the chest gates' gems only
        // well into the next run: the reward gems land from FlyingDelay + FlyingTime (0.9 s, 54
        // frames) on, within two seconds of the claim.
        const long claimFrame = std::stol(run.Log[static_cast<size_t>(at)]);
        int ticks = 0;
        for (int i = at; i < next; ++i) {
            const std::string& entry = run.Log[static_cast<size_t>(i)];
            if (entry.find("GameEvents.CounterTick") != std::string::npos && std::stol(entry) >= claimFrame + 50 &&
                std::stol(entry) <= claimFrame + 120)
                ++ticks;
        }
        EXPECT_EQ(ticks, RewardParticles);

    }
    EXPECT_EQ(claims, 3);
}
