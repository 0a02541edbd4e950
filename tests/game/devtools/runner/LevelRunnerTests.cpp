// The level runner in the whole game, headless: the lines and totals it prints, the stored state
// it leaves, its answers to the level popups, timeouts and replays.
#include "tests/game/devtools/runner/GameRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

using namespace RunnerTests;

namespace {

// The -1 and empty defaults stand for text that Parse couldn't read. No level, outcome or amount
// expected in these tests equals them, so an unreadable line shows up as a failed comparison.
struct Line {
    int Level = -1;
    std::string Type, Outcome;
    long Frames = -1, Gems = -1, Balance = -1;
};

// The pattern must match the whole text and ends at `balance`, so a line that goes on with the
// `reloads=` fields ParseOwned reads is not accepted and comes back as a default Line. For example
// "level=0 type=Regular outcome=timeout frames=900 gems=0 balance=0" gives Level 0, Frames 900 and
// both amounts 0.
Line Parse(const std::string& text) {
    static const std::regex form(R"(^level=(\d+) type=(\w+) outcome=(win|fail|timeout) frames=(\d+) gems=(\d+) balance=(\d+)$)");
    std::smatch m;
    Line line;
    if (!std::regex_match(text, m, form)) return line;
    line.Level = std::stoi(m[1]);
    line.Type = m[2];
    line.Outcome = m[3];
    line.Frames = std::stol(m[4]);
    line.Gems = std::stol(m[5]);
    line.Balance = std::stol(m[6]);
    return line;
}

// The totals come after the level lines, so they are the last line. The empty check keeps a run
// that printed nothing from calling back() on an empty vector; the caller's comparison then fails
// instead.
std::string Totals(const GameRun& run) { return run.Lines.empty() ? "" : run.Lines.back(); }

TEST(LevelRunnerTest, WonLevelsPrintALineEachTheTotalsAndLeaveTheNextLevelNumberStored) {
    DataFolder data("wins");
    const GameRun run = RunGame({"--levels", "3", "--seed", "1", "--input", "bot", "--data-dir", data.Text()});
    ASSERT_EQ(run.ExitCode, 0);
    // Three level lines and the totals line.
    ASSERT_EQ(run.Lines.size(), 4u) << ::testing::PrintToString(run.Lines) << ::testing::PrintToString(run.Log);
    long balance = 0, frames = 0;
    const char* types[] = {"Regular", "Regular", "Boss"};
    for (int i = 0; i < 3; ++i) {
        const Line line = Parse(run.Lines[i]);
        EXPECT_EQ(line.Level, i) << run.Lines[i];
        EXPECT_EQ(line.Type, types[i]);
        EXPECT_EQ(line.Outcome, "win");
        EXPECT_GT(line.Gems, 0);
        // The folder starts empty, so the balance printed for a level has to be the sum of the
        // gems of every level so far, its own included.
        balance += line.Gems;
        EXPECT_EQ(line.Balance, balance);
        frames += line.Frames;
    }
    // The frames in the totals must be the exact sum of the three level lines. The digest is
    // checked for its form only, 16 lowercase hex digits, so a change of its value doesn't break
    // this test.
    EXPECT_TRUE(std::regex_match(Totals(run), std::regex("levels=3 wins=3 fails=0 timeouts=0 frames=" + std::to_string(frames) +
                                                         " digest=[0-9a-f]{16}")))
        << Totals(run);
    const Engine::Json stored = StoredPlayerState(data.Path);
    // Levels 0 to 2 were played, so the stored number is that of the next one to play.
    EXPECT_EQ(stored["_levelNumber"].get<int>(), 3);
    EXPECT_EQ(stored["GemsBalance"].get<long>(), balance);
}

TEST(LevelRunnerTest, EachAttemptStartsWithAPressOfTheCanvasThroughTheTapZone) {
    DataFolder data("press");
    const GameRun run = RunGame({"--levels", "1", "--input", "none", "--data-dir", data.Text()});
    ASSERT_EQ(run.ExitCode, 0);
    // Each search starts at the entry found before it, so the four positions rise only if the
    // press, the canvas event and the start follow the load in that order.
    const int loaded = run.Find("LevelEvents.Loaded");
    const int press = run.Find(" press", loaded);
    const int pressed = run.Find("GameEvents.CanvasPressed", press);
    const int started = run.Find("LevelEvents.Started", pressed);
    EXPECT_TRUE(loaded >= 0 && press > loaded && pressed > press && started > pressed) << loaded << " " << press << " " << pressed;
    // `none` gives nothing but the presses: a finger that goes down and up, never moves.
    EXPECT_FALSE(run.Logged("finger move"));
    EXPECT_EQ(Parse(run.Lines[0]).Outcome, "win");
}

// How each stand-in popup is answered, and where the level goes from there.
TEST(LevelRunnerTest, PopupsAreAnsweredAsTheModeSays) {
    // `Script` applies to level 0 alone, `Answer` is text the event log must hold, and `Outcome`
    // is what level 0's line must say.
    struct Case {
        const char* Name;
        Scripted Script;
        bool Revive;
        const char* Answer;
        const char* Outcome;
    };
    const Case cases[] = {
        {"declined revive after a death", Scripted::DieOnTrack, false, "answer Revive decline", "fail"},
        {"watched revive after a death", Scripted::DieOnTrack, true, "answer Revive accept", "win"},
        {"declined revive after a lost battle", Scripted::LoseBattle, false, "answer Revive decline", "fail"},
        {"watched revive after a lost battle", Scripted::LoseBattle, true, "answer Revive accept", "win"},
        {"fail popup with the interface hidden", Scripted::HideAndDie, false, "answer Fail accept", "fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The name is the same for each case, but the folder is removed at the end of the
        // iteration and made anew in the next, so each case begins at level 0 with nothing stored.
        DataFolder data("popups");
        std::vector<std::string> args{"--levels", "2", "--input", "none", "--data-dir", data.Text()};
        if (c.Revive) args.push_back("--revive");
        const Scripted script = c.Script;
        const GameRun run = RunGame(args, [script](int level) { return level == 0 ? script : Scripted::Win; });
        ASSERT_EQ(run.ExitCode, 0);
        ASSERT_EQ(run.Lines.size(), 3u) << ::testing::PrintToString(run.Lines);
        EXPECT_EQ(Parse(run.Lines[0]).Outcome, c.Outcome) << run.Lines[0];
        EXPECT_TRUE(run.Logged(c.Answer));
        // A lost level moves on: the next level number is played and won.
        const Line next = Parse(run.Lines[1]);
        EXPECT_EQ(next.Level, 1);
        EXPECT_EQ(next.Outcome, "win");
        // Without a revive the log must show a Restart and, after it, a Next; with one, a Revive
        // entry is enough.
        if (std::string(c.Outcome) == "fail") {
            EXPECT_EQ(Parse(run.Lines[0]).Gems, 0);
            const int restart = run.Find("LevelEvents.Restart");
            EXPECT_GT(run.Find("LevelEvents.Next", restart), restart);
        } else {
            EXPECT_TRUE(run.Logged("LevelEvents.Revive"));
        }
        // Claimed wins only: a lost level pays nothing.
        EXPECT_EQ(StoredPlayerState(data.Path)["GemsBalance"].get<long>(), next.Balance);
    }
}

TEST(LevelRunnerTest, ALevelThatDoesNotEndIsATimeoutAndTheRunMovesOn) {
    DataFolder data("timeout");
    // The arena never ends a level here, so the cap of 900 frames does, and two levels make the
    // 1800 frames of the totals.
    const GameRun run = RunGame({"--levels", "2", "--input", "bot", "--level-frames", "900", "--data-dir", data.Text()},
                                [](int) { return Scripted::Nothing; });
    EXPECT_EQ(run.ExitCode, 0); // timeouts are results, not errors
    ASSERT_EQ(run.Lines.size(), 3u);
    EXPECT_EQ(run.Lines[0], "level=0 type=Regular outcome=timeout frames=900 gems=0 balance=0");
    EXPECT_EQ(run.Lines[1], "level=1 type=Regular outcome=timeout frames=900 gems=0 balance=0");
    // rfind with position 0 is a prefix test: it leaves the digest out of the comparison.
    EXPECT_EQ(Totals(run).rfind("levels=2 wins=0 fails=0 timeouts=2 frames=1800 digest=", 0), 0u) << Totals(run);
    // A timeout moves the stored level number on just as a win does.
    EXPECT_EQ(StoredPlayerState(data.Path)["_levelNumber"].get<int>(), 2);
}

TEST(LevelRunnerTest, TheSameSeedGivesTheSameLinesAndAnotherSeedAnotherDigest) {
    // Each call has its own folder, gone when the call returns, so a second run can't pick up the
    // level number or gems stored by the first. Level 1 is scripted as a death, so the compared
    // lines cover more than wins.
    auto run = [](const char* input, const char* seed) {
        DataFolder data("replay");
        return RunGame({"--levels", "2", "--seed", seed, "--input", input, "--data-dir", data.Text()},
                       [](int level) { return level == 1 ? Scripted::DieOnTrack : Scripted::Win; })
            .Lines;
    };
    const auto first = run("random", "7");
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(run("random", "7"), first);
    const auto other = run("random", "8");
    ASSERT_EQ(other.size(), 3u);
    // Compared from "digest=" on, because the counts before it may well be equal for both seeds.
    EXPECT_NE(other.back().substr(other.back().find("digest=")), first.back().substr(first.back().find("digest=")));
    const auto bot = run("bot", "1");
    EXPECT_EQ(run("bot", "1"), bot);
}

TEST(LevelRunnerTest, TheBotSteersToAGateAndAroundAHazardThatStopsAStraightRun) {
    DataFolder botData("bot");
    const GameRun bot = RunGame({"--levels", "1", "--input", "bot", "--data-dir", botData.Text()},
                                [](int) { return Scripted::Hazard; });
    ASSERT_EQ(bot.Lines.size(), 2u);
    EXPECT_EQ(Parse(bot.Lines[0]).Outcome, "win") << bot.Lines[0];
    EXPECT_FALSE(bot.Logged("GameEvents.HeroDamaged"));
    // The first level's monster gate stands 2.2 left of the middle.
    ASSERT_FALSE(bot.OffsetsAtGates.empty());
    // The absolute value leaves the side open, and the tolerance accepts 1.3 to 2.3 from the
    // middle. A hero that stayed in the middle, near 0, would fail.
    EXPECT_NEAR(std::fabs(bot.OffsetsAtGates[0]), 1.8f, 0.5f);
    EXPECT_TRUE(bot.Logged("finger move"));

    // Running straight, the hero hits the saw and dies: no squad to take the blow.
    DataFolder noneData("straight");
    // Same script and level as the bot's run, with only the input changed, so the different
    // outcome comes from the steering.
    const GameRun straight = RunGame({"--levels", "1", "--input", "none", "--data-dir", noneData.Text()},
                                     [](int) { return Scripted::Hazard; });
    ASSERT_EQ(straight.Lines.size(), 2u);
    EXPECT_EQ(Parse(straight.Lines[0]).Outcome, "fail") << straight.Lines[0];
    EXPECT_TRUE(straight.Logged("GameEvents.HeroDamaged Obstacle"));
    EXPECT_TRUE(straight.Logged("GameEvents.HeroDead Saw"));
}

TEST(LevelRunnerTest, AStoredLevelNumberBeyondTheAuthoredCycleIsPlayedFromThere) {
    DataFolder data("replay_loop");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the game reads it. PlayerState is JSON kept as a string inside JSON, hence the
    // escaped quotes.
    std::ofstream(data.Path / "preferences.json")
        << R"({"format":"critterhold-preferences","version":1,"entries":{"PlayerState":{"string":"{\"_levelNumber\":40,\"GemsBalance\":7}"}}})";
    const GameRun run = RunGame({"--levels", "2", "--input", "bot", "--data-dir", data.Text()});
    ASSERT_EQ(run.Lines.size(), 3u) << ::testing::PrintToString(run.Lines);
    const Line first = Parse(run.Lines[0]);
    EXPECT_EQ(first.Level, 40);
    EXPECT_EQ(first.Type, "Regular"); // the default loop's 40: a regular level of the replayed blocks
    // The stored 7 gems carry over: a level paying 50 would print balance=57.
    EXPECT_EQ(first.Balance, 7 + first.Gems);
    EXPECT_EQ(Parse(run.Lines[1]).Level, 41);
    // Levels 40 and 41 were played, which leaves 42 as the next.
    EXPECT_EQ(StoredPlayerState(data.Path)["_levelNumber"].get<int>(), 42);
}

TEST(LevelRunnerTest, WithoutADataFolderTheRunPlaysFromTheFirstLevelInAFreshOne) {
    // With no --data-dir the start-up step sets no folder, so the one used has to be asked of the
    // runner afterwards. The level times out at 600 frames, which is enough to store level number
    // 1.
    const GameRun run = RunGame({"--levels", "1", "--input", "none", "--level-frames", "600"}, [](int) { return Scripted::Nothing; });
    ASSERT_EQ(run.Lines.size(), 2u);
    EXPECT_EQ(Parse(run.Lines[0]).Level, 0);
    const std::filesystem::path own = Game::Runner::LevelRunner::OwnDataFolder();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(StoredPlayerState(own)["_levelNumber"].get<int>(), 1);
}

} // namespace
