// A runner killed in the middle of a level (SIGKILL: nothing gets to save on the way out) and
// started again goes on at the same level number with the gem balance of the last claim. The
// runs are child processes: this test executable started again on the child test below.
#include "tests/game/devtools/runner/GameRun.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace RunnerTests;

namespace {

constexpr const char* DataVariable = "CRITTERHOLD_RUNNER_CHILD_DATA";

// Started by the parent: plays RUNNER_CHILD_LEVELS levels in the named folder, winning each, and
// stops dead in the middle of the level numbered RUNNER_CHILD_HANG.
TEST(LevelRunnerChild, PlaysAsTheParentSays) {
    const char* data = std::getenv(DataVariable);
    if (!data) GTEST_SKIP() << "runs only as the kill test's child";
    const std::string levels = std::getenv("CRITTERHOLD_RUNNER_CHILD_LEVELS");
    const int hang = std::atoi(std::getenv("CRITTERHOLD_RUNNER_CHILD_HANG"));
    RunGame({"--levels", levels, "--seed", "3", "--input", "bot", "--data-dir", data},
            [hang](int level) { return level == hang ? Scripted::Hang : Scripted::Win; }, &std::cout);
}

struct Child {
    pid_t Pid = -1;
    FILE* Out = nullptr;
};

Child Start(const std::string& data, int levels, int hang) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        std::freopen("/dev/null", "w", stderr);
        ::setenv(DataVariable, data.c_str(), 1);
        ::setenv("CRITTERHOLD_RUNNER_CHILD_LEVELS", std::to_string(levels).c_str(), 1);
        ::setenv("CRITTERHOLD_RUNNER_CHILD_HANG", std::to_string(hang).c_str(), 1);
        char self[] = "/proc/self/exe";
        char filter[] = "--gtest_filter=LevelRunnerChild.PlaysAsTheParentSays";
        char* argv[] = {self, filter, nullptr};
        ::execv(self, argv);
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    return {pid, ::fdopen(pipeEnds[0], "r")};
}

// The runner's lines until `stop` (or the end), "mid-level" included.
std::vector<std::string> ReadLines(FILE* out, const std::string& stop) {
    std::vector<std::string> lines;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (line.rfind("level", 0) == 0 || line == "mid-level") lines.push_back(line);
        if (line == stop) break;
    }
    return lines;
}

std::string Field(const std::string& line, const std::string& name) {
    const size_t at = line.find(name + "=");
    if (at == std::string::npos) return "";
    const size_t from = at + name.size() + 1;
    return line.substr(from, line.find(' ', from) - from);
}

TEST(LevelRunnerKillTest, AKilledRunGoesOnAtTheSameLevelWithTheBalanceOfTheLastClaim) {
    DataFolder data("kill");
    Child first = Start(data.Text(), 3, 1);
    ASSERT_GT(first.Pid, 0);
    const std::vector<std::string> before = ReadLines(first.Out, "mid-level");
    ::kill(first.Pid, SIGKILL);
    int status = 0;
    ::waitpid(first.Pid, &status, 0);
    std::fclose(first.Out);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(before.size(), 2u) << ::testing::PrintToString(before);
    EXPECT_EQ(Field(before[0], "level"), "0");
    EXPECT_EQ(Field(before[0], "outcome"), "win");
    const long claimed = std::stol(Field(before[0], "balance"));
    EXPECT_GT(claimed, 0);

    Child second = Start(data.Text(), 1, -1);
    ASSERT_GT(second.Pid, 0);
    const std::vector<std::string> after = ReadLines(second.Out, "");
    ::waitpid(second.Pid, &status, 0);
    std::fclose(second.Out);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(after.size(), 2u) << ::testing::PrintToString(after);
    EXPECT_EQ(Field(after[0], "level"), "1");
    EXPECT_EQ(Field(after[0], "outcome"), "win");
    const long gems = std::stol(Field(after[0], "gems"));
    EXPECT_EQ(std::stol(Field(after[0], "balance")), claimed + gems);
    const Engine::Json stored = StoredPlayerState(data.Path);
    EXPECT_EQ(stored["_levelNumber"].get<int>(), 2);
    EXPECT_EQ(stored["GemsBalance"].get<long>(), claimed + gems);
}

} // namespace
