// One small level played end to end with the game's own battle, its road ending in each of the
// four headings: where the arena lies must not change how the fight goes. Every item stands on
// the first straight, so the squad reaches the arena alike whatever the last turn.
#include "engine/app/AppRunner.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/main/MainScene.h"
#include "game/devtools/runner/LevelRunner.h"
#include "game/devtools/runner/LevelRunnerController.h"
#include "game/shell/startup/App.h"
#include "game/shell/startup/GameStartup.h"
#include "game/tools/levelbuilder/LevelPipeline.h"
#include "tests/game/devtools/runner/GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace RunnerTests;

// Three gates near the middle of the first straight (a hands-off hero shoots them open), then
// the turns that give the last heading, then the straight to the arena.
std::string LevelSource(const std::string& turns) {
    return R"({ "Name": "Level_1", "ID": 1, "MaxSquadSize": 3,
  "Road": [ {"Direction": "None", "Distance": 70})" +
           turns + R"(, {"Direction": "None", "Distance": 40} ],
  "Items": [
    {"Distance": 10, "Offset": -0.3, "Kind": "MonsterGate", "Color": "Green", "MonsterIndex": "First", "MonsterSize": "Medium", "Capacity": 2},
    {"Distance": 30, "Offset": 0.3, "Kind": "MonsterGate", "Color": "Red", "MonsterIndex": "Second", "MonsterSize": "Medium", "Capacity": 2},
    {"Distance": 50, "Offset": -0.3, "Kind": "MonsterGate", "Color": "Orange", "MonsterIndex": "Third", "MonsterSize": "Medium", "Capacity": 2}
  ] })";
}

struct Played {
    std::vector<std::string> Lines;
    std::vector<std::string> Log;
};

// A copy of the content whose first regular level is the source above, played for one level.
Played PlayFirstLevel(const std::string& name, const std::string& turns) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("critterhold_heading_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    const std::filesystem::path content = root / "content";
    std::filesystem::create_directories(root);
    std::filesystem::copy(CRITTERHOLD_SOURCE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    const std::filesystem::path sources = root / "src";
    std::filesystem::create_directories(sources);
    std::ofstream(sources / "Level_1.json") << LevelSource(turns);
    DataFolder data("heading_" + name);

    Game::App::ResetForTests();
    Engine::Resources::SetContentDirectory(content.string());
    std::ostringstream out;
    Game::Runner::LevelRunnerController::KeepLogs(true);
    Engine::AppRunner app(std::vector<std::string>{"--headless", "--frames", "20000", "--levels", "1", "--seed", "1", "--input", "none",
                                                   "--data-dir", data.Text()});
    app.AddOptions(Game::GameStartup::CommandLineOptions());
    app.AddOptions(Game::Runner::LevelRunner::CommandLineOptions());
    app.AddBootStep("start-up", [&](Engine::Runtime& runtime, const Engine::AppOptions& options) {
        const auto built = Game::LevelBuilder::LevelPipeline::Run(sources, content / "levels", Game::LevelBuilder::LevelPipeline::Mode::Write);
        EXPECT_TRUE(built.Ok()) << ::testing::PrintToString(built.Errors);
        Engine::PlayerPrefs::SetDataDirectory(data.Path);
        Game::Runner::LevelRunner::Install(options, &Game::MainScene::Build, out);
        Game::GameStartup::Boot(runtime, options);
    });
    EXPECT_EQ(app.Run(), 0);
    Played played;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) played.Lines.push_back(line);
    played.Log = Game::Runner::LevelRunnerController::LatestReport().KeptEntries();
    Game::Runner::LevelRunnerController::KeepLogs(false);
    Engine::PlayerPrefs::SetDataDirectory({});
    Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
    Game::App::ResetForTests();
    std::filesystem::remove_all(root);
    return played;
}

TEST(RoadHeadingRunTest, TheArenaFightGoesTheSameWhicheverWayTheLastStraightHeads) {
    // Back (-z) and front (+z): the arena turned half round, every rotation exact, so the same
    // events come on the same frames: the squad, the enemy team and every shot behave alike in the
    // arena's own frame.
    const Played back = PlayFirstLevel("back", R"(, {"Direction": "Right", "Distance": 12}, {"Direction": "Back", "Distance": 12})");
    const Played front = PlayFirstLevel("front", R"(, {"Direction": "Right", "Distance": 12}, {"Direction": "Front", "Distance": 12})");
    ASSERT_FALSE(back.Lines.empty());
    EXPECT_NE(back.Lines.front().find("outcome=win"), std::string::npos) << back.Lines.front();
    EXPECT_EQ(back.Lines, front.Lines);
    EXPECT_EQ(back.Log, front.Log);
    // Left (-x) and right (+x): a quarter turn's rotations are not exact in floats, so a shot may
    // land a few frames apart; the fight still ends the same way on the same frame.
    const Played left = PlayFirstLevel("left", R"(, {"Direction": "Left", "Distance": 12})");
    const Played right = PlayFirstLevel("right", R"(, {"Direction": "Right", "Distance": 12})");
    ASSERT_FALSE(left.Lines.empty());
    ASSERT_FALSE(right.Lines.empty());
    EXPECT_NE(left.Lines.front().find("outcome=win"), std::string::npos) << left.Lines.front();
    EXPECT_EQ(left.Lines.front(), right.Lines.front());
}

} // namespace
