// The whole game, headless, as the executable runs it: the level runner plays three levels with
// the bot, a UI script waits for the win popup, and the simulated reporting services write
// analytics.jsonl in the data folder. The test reads the file as the publisher would see it.
#include "engine/app/AppOptions.h"
#include "engine/app/AppRunner.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/main/MainScene.h"
#include "game/devtools/runner/LevelRunner.h"
#include "game/devtools/uiscript/UiScript.h"
#include "game/devtools/uiscript/UiScriptRunner.h"
#include "game/shell/startup/App.h"
#include "game/shell/startup/GameStartup.h"
#include "platform/publisher/analytics/AnalyticsLog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct GameRun {
    int ExitCode = -1;
    std::vector<std::string> Lines; // the runner's result lines
};

GameRun PlayThreeLevels(const std::filesystem::path& dataDir) {
    Game::App::ResetForTests();
    Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
    const std::string script = std::string(CRITTERHOLD_SOURCE_DIR) + "/tests/game/scripts/analytics_claim.ui";
    std::ostringstream out;
    Engine::AppRunner app(std::vector<std::string>{"--headless", "--frames", "30000", "--levels", "3", "--seed", "1", "--input",
                                                   "bot", "--ui-script", script, "--data-dir", dataDir.string()});
    app.AddOptions(Game::GameStartup::CommandLineOptions());
    app.AddOptions(Game::Runner::LevelRunner::CommandLineOptions());
    app.AddOptions(Zentrio::AnalyticsLog::CommandLineOptions());
    app.AddOptions(Game::UiScriptRunner::CommandLineOptions());
    app.AddBootStep("start-up", [&](Engine::Runtime& runtime, const Engine::AppOptions& options) {
        Engine::PlayerPrefs::SetDataDirectory(*options.Value("--data-dir"));
        Game::Runner::LevelRunner::Install(options, &Game::MainScene::Build, out);
        Game::GameStartup::Boot(runtime, options);
    });
    app.AddBootStep("ui-script", [](Engine::Runtime&, const Engine::AppOptions& options) {
        Game::UiScriptRunner::Play(Game::UiScript::Load(*options.Value(Game::UiScriptRunner::Option)));
    });
    GameRun run;
    run.ExitCode = app.Run();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) run.Lines.push_back(line);
    Engine::PlayerPrefs::SetDataDirectory({});
    Game::App::ResetForTests();
    return run;
}

// Each record as "kind name field..." with the fields that tell it apart.
std::vector<std::string> ReadRecords(const std::filesystem::path& file) {
    std::vector<std::string> records;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const Engine::Json record = Engine::ParseJson(line, "analytics.jsonl");
        std::string text = record["kind"].get<std::string>() + " " + record["name"].get<std::string>();
        const Engine::Json& fields = record["fields"];
        for (const char* field : {"level", "amount", "itemType", "itemId", "placement"})
            if (fields.contains(field))
                text += " " + (fields[field].is_string() ? fields[field].get<std::string>() : fields[field].dump());
        records.push_back(text);
    }
    return records;
}

// Finds each expected record in order, starting after the previous one; the first missing one.
std::string FirstMissingInOrder(const std::vector<std::string>& records, const std::vector<std::string>& expected) {
    size_t at = 0;
    for (const std::string& wanted : expected) {
        while (at < records.size() && records[at] != wanted) ++at;
        if (at == records.size()) return wanted;
        ++at;
    }
    return "";
}

int Count(const std::vector<std::string>& records, const std::string& prefix) {
    int count = 0;
    for (const auto& record : records) count += record.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

struct DataFolder {
    std::filesystem::path Path = std::filesystem::temp_directory_path() / ("critterhold_analytics_game_" + std::to_string(::getpid()));
    DataFolder() {
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~DataFolder() { std::filesystem::remove_all(Path); }
};

// Puts the stored level counter back to the first level, keeping everything else.
void ResetLevelCounter(const std::filesystem::path& dataDir) {
    const auto file = dataDir / Engine::PlayerPrefs::FileName;
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    Engine::Json prefs = Engine::ParseJson(text.str(), "preferences.json");
    Engine::Json state = Engine::ParseJson(prefs["entries"]["PlayerState"]["string"].get<std::string>(), "PlayerState");
    state["_levelNumber"] = 0;
    prefs["entries"]["PlayerState"]["string"] = state.dump();
    std::ofstream(file) << prefs.dump();
}

TEST(AnalyticsWholeGameTest, ThreeLevelsAreReportedInOrderAndAReplayCompletesNothingAgain) {
    DataFolder data;
    const GameRun first = PlayThreeLevels(data.Path);
    ASSERT_EQ(first.ExitCode, 0);
    // Three level lines, the ads summary a scripted run adds, and the totals.
    ASSERT_EQ(first.Lines.size(), 5u);
    for (int level = 0; level < 3; ++level) ASSERT_NE(first.Lines[level].find("outcome=win"), std::string::npos) << first.Lines[level];

    const auto file = data.Path / Zentrio::AnalyticsLog::FileName;
    const std::vector<std::string> records = ReadRecords(file);
    std::vector<std::string> expected{"design Main_menu_reached"};
    for (int level = 0; level < 3; ++level) {
        const std::string text = "00" + std::to_string(level + 1);
        expected.push_back("progression Start " + text);
        expected.push_back("progression Complete " + text);
        // The claim, as the runner's line reports it ("gems=N").
        const std::string& line = first.Lines[static_cast<size_t>(level)];
        const size_t at = line.find("gems=");
        ASSERT_NE(at, std::string::npos) << line;
        const std::string gems = line.substr(at + 5, line.find(' ', at) - at - 5);
        ASSERT_NE(gems, "0") << line;
        expected.push_back("resource Source " + gems + " Core Win");
    }
    EXPECT_EQ(FirstMissingInOrder(records, expected), "");
    // The win popups that offered a video said so; each interstitial's revenue was checked.
    EXPECT_GE(Count(records, "design RVSuggested:CoinsDoubled"), 1);
    EXPECT_GE(Count(records, "ad_revenue interstitial LevelComplete"), 1);
    EXPECT_EQ(Count(records, "progression Fail"), 0);

    // The same data folder, the level counter put back: the levels start again, none completes.
    ResetLevelCounter(data.Path);
    const GameRun second = PlayThreeLevels(data.Path);
    ASSERT_EQ(second.ExitCode, 0);
    const std::vector<std::string> all = ReadRecords(file);
    const std::vector<std::string> replay(all.begin() + static_cast<std::ptrdiff_t>(records.size()), all.end());
    EXPECT_EQ(FirstMissingInOrder(replay, {"design Main_menu_reached", "progression Start 001", "progression Start 002",
                                           "progression Start 003"}),
              "");
    EXPECT_EQ(Count(replay, "progression Complete"), 0);
}

} // namespace
