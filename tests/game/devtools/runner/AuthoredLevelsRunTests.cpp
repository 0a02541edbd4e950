// The authored levels played end to end by the runner with the game's own battle: the bot wins
// what can be won in the first 21 levels of the default loop, a hands-off run loses.
#include "engine/app/AppRunner.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/context/Controller.h"
#include "game/content/main/MainScene.h"
#include "game/devtools/runner/LevelRunner.h"
#include "game/shell/events/KeyboardEvents.h"
#include "game/shell/state/GameModel.h"
#include "game/shell/startup/App.h"
#include "game/shell/startup/GameStartup.h"
#include "tests/game/devtools/runner/GameRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace RunnerTests;

struct Result {
    int Level = -1;
    std::string Type;
    std::string Outcome;
    int64_t Gems = 0;
};

Result ParseResult(const std::string& line) {
    Result result;
    std::istringstream in(line);
    for (std::string field; in >> field;) {
        const size_t eq = field.find('=');
        const std::string key = field.substr(0, eq), value = field.substr(eq + 1);
        if (key == "level") result.Level = std::stoi(value);
        if (key == "type") result.Type = value;
        if (key == "outcome") result.Outcome = value;
        if (key == "gems") result.Gems = std::stoll(value);
    }
    return result;
}

// The whole game as the executable plays it, battle included (no scripted arena).
std::vector<std::string> PlayLevels(const std::string& input, const std::string& levelFrames, const DataFolder& data, int* exitCode) {
    Game::App::ResetForTests();
    Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
    std::ostringstream out;
    Engine::AppRunner app(std::vector<std::string>{"--headless", "--frames", "200000", "--levels", "21", "--seed", "1", "--input", input,
                                                   "--level-frames", levelFrames, "--data-dir", data.Text()});
    app.AddOptions(Game::GameStartup::CommandLineOptions());
    app.AddOptions(Game::Runner::LevelRunner::CommandLineOptions());
    app.AddBootStep("start-up", [&](Engine::Runtime& runtime, const Engine::AppOptions& options) {
        Engine::PlayerPrefs::SetDataDirectory(data.Path);
        Game::Runner::LevelRunner::Install(options, &Game::MainScene::Build, out);
        Game::GameStartup::Boot(runtime, options);
    });
    *exitCode = app.Run();
    Engine::PlayerPrefs::SetDataDirectory({});
    Game::App::ResetForTests();
    std::vector<std::string> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

// The default loop's first 21 level types.
const std::vector<std::string> LoopTypes = {"Regular", "Regular", "Boss",    "Regular", "Regular", "Boss",    "Bonus",
                                            "Gym",     "Regular", "Regular", "Regular", "Regular", "Boss",    "Bonus",
                                            "Regular", "Regular", "Regular", "Regular", "Boss",    "Bonus",   "Gym"};

TEST(AuthoredLevelsRunTest, TheBotWinsEveryRegularBossAndBonusLevelOfTheFirstLoopAndTheStateHoldsTheClaims) {
    DataFolder data("authored_bot");
    int exitCode = -1;
    const std::vector<std::string> lines = PlayLevels("bot", "6000", data, &exitCode);
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(lines.size(), 22u) << ::testing::PrintToString(lines);
    int64_t claimed = 0;
    for (size_t i = 0; i < 21; ++i) {
        const Result result = ParseResult(lines[i]);
        EXPECT_EQ(result.Level, static_cast<int>(i)) << lines[i];
        EXPECT_EQ(result.Type, LoopTypes[i]) << lines[i];
        if (result.Type == "Gym") {
            // A gym stage is won only by the turn-based battle, which nothing starts in play: the
            // running fight at the first stage cannot end the level with a win.
            EXPECT_NE(result.Outcome, "win") << lines[i];
        } else {
            EXPECT_EQ(result.Outcome, "win") << lines[i];
            EXPECT_GT(result.Gems, 0) << lines[i];
        }
        claimed += result.Gems;
    }
    EXPECT_EQ(lines.back().rfind("levels=21 wins=19 fails=", 0), 0u) << lines.back();
    const Engine::Json state = StoredPlayerState(data.Path);
    EXPECT_EQ(state["_levelNumber"].get<int>(), 21);
    EXPECT_EQ(state["GemsBalance"].get<int64_t>(), claimed);
}

TEST(AuthoredLevelsRunTest, HandsOffTheRunEndsWithoutAnErrorAndLosesLevels) {
    DataFolder data("authored_none");
    int exitCode = -1;
    const std::vector<std::string> lines = PlayLevels("none", "3000", data, &exitCode);
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(lines.size(), 22u) << ::testing::PrintToString(lines);
    int lost = 0;
    for (size_t i = 0; i < 21; ++i) {
        const Result result = ParseResult(lines[i]);
        EXPECT_EQ(result.Type, LoopTypes[i]) << lines[i];
        // Running straight down the middle, the hero passes most gates by and reaches the arena with
        // an empty squad or runs into a hazard; where a gate lies on the middle line the squad
        // still fights, and the short frame cap ends that fight as a timeout.
        if (result.Type == "Regular") {
            EXPECT_NE(result.Outcome, "win") << lines[i];
        }
        if (result.Outcome == "fail") ++lost;
    }
    EXPECT_GT(lost, 0);
}

// Holds the hero, through the keyboard's steering, on one offset from the middle of the road
// while he runs a level of the given type.
class Steerer : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    Steerer(Game::GameContext& context, Game::LevelType type, float offset)
        : _model(context.GetInstance<Game::GameModel>()), _type(type), _offset(offset) {}
    void Update(float) override {
        using Game::Events::KeyboardEvents;
        if (_model->LevelType != _type || _model->HeroState != Game::HeroState::Running) return;
        if (_model->HeroOffsetX > _offset + 0.1f) DispatchEvent(KeyboardEvents::LeftKeyPressed);
        if (_model->HeroOffsetX < _offset - 0.1f) DispatchEvent(KeyboardEvents::RightKeyPressed);
    }

private:
    std::shared_ptr<Game::GameModel> _model;
    Game::LevelType _type;
    float _offset;
};

// A failure on each kind of level with the game's own battle: down the middle the first regular
// level and the first gym reach their arena with no squad, and on the second boss level the hero
// is steered into its axe (left of the middle). The bonus levels have no hazard and no fight:
// there the hands-off run waits at the chest and never fails.
TEST(AuthoredLevelsRunTest, EachKindOfLevelFailsByAHazardOrAnEmptySquadAtTheArena) {
    DataFolder data("authored_failures");
    const GameRun run = RunGame({"--levels", "8", "--seed", "1", "--input", "none", "--level-frames", "3000", "--data-dir", data.Text()},
                                RealBattle, nullptr, [](Game::GameContext& context) {
                                    context.RootController().AddController(std::make_shared<Steerer>(context, Game::LevelType::Boss, -1.7f));
                                });
    ASSERT_EQ(run.ExitCode, 0);
    ASSERT_EQ(run.Lines.size(), 9u) << ::testing::PrintToString(run.Lines);
    struct Case {
        size_t Level;
        const char* Type;
        const char* Outcome;
    };
    for (const Case& c : {Case{0, "Regular", "fail"}, Case{5, "Boss", "fail"}, Case{6, "Bonus", "timeout"}, Case{7, "Gym", "fail"}}) {
        const Result result = ParseResult(run.Lines[c.Level]);
        EXPECT_EQ(result.Type, c.Type) << run.Lines[c.Level];
        EXPECT_EQ(result.Outcome, c.Outcome) << run.Lines[c.Level];
    }
    // The failures in their order, each with its cause; nothing else failed on the way.
    std::vector<std::string> failures;
    for (const std::string& entry : run.Log)
        if (const size_t at = entry.find("LevelEvents.Failed "); at != std::string::npos) failures.push_back(entry.substr(at + 19));
    EXPECT_EQ(failures, (std::vector<std::string>{"RegularFight", "RegularFight", "RegularFight", "RailColumn", "Axe",
                                                  "GymFirstFight"}))
        << ::testing::PrintToString(run.Log);
}

} // namespace
