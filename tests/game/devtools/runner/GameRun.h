#pragma once

// Runs the game headless in this process the way the executable does (the option table, the
// start-up, the runner's install, a UI script given with --ui-script), with the scripted arena
// attached to the composition root; without a plan the game's own battle plays.
#include "engine/app/AppOptions.h"
#include "engine/app/AppRunner.h"
#include "engine/app/ClockOffset.h"
#include "engine/dates/DateTime.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/main/MainScene.h"
#include "game/devtools/runner/LevelRunner.h"
#include "game/devtools/runner/LevelRunnerController.h"
#include "game/devtools/uiscript/UiScript.h"
#include "game/devtools/uiscript/UiScriptRunner.h"
#include "game/shell/startup/App.h"
#include "game/shell/startup/GameStartup.h"
#include "tests/game/devtools/runner/ScriptedArena.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace RunnerTests {

struct GameRun {
    int ExitCode = -1;
    std::vector<std::string> Lines;
    std::vector<std::string> Log; // the runner's event log, "<frame> <entry>"
    std::vector<float> OffsetsAtGates;

    bool Logged(const std::string& entry) const {
        for (const std::string& line : Log)
            if (line.find(entry) != std::string::npos) return true;
        return false;
    }
    // The position of the first entry containing `entry` at or after `from`; -1 when none.
    int Find(const std::string& entry, int from = 0) const {
        for (int i = from; i < static_cast<int>(Log.size()); ++i)
            if (Log[i].find(entry) != std::string::npos) return i;
        return -1;
    }
};

// The game's own battle in place of the scripted arena.
inline const std::function<Scripted(int)> RealBattle{};

// `arguments` as after the program name; a --frames cap keeps a broken run from going on for ever.
// The lines also go to `echo` as they come, when given.
// `attach`, when given, is called with the composition root once it is initialised (before the
// runner attaches), so a test can add a controller of its own.
inline GameRun RunGame(std::vector<std::string> arguments, std::function<Scripted(int)> plan = [](int) { return Scripted::Win; },
                       std::ostream* echo = nullptr, std::function<void(Game::GameContext&)> attach = {}) {
    Game::App::ResetForTests();
    Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
    arguments.insert(arguments.begin(), {"--headless", "--frames", "30000"});
    std::ostringstream out;
    std::shared_ptr<ScriptedArena> arena;
    Game::Runner::LevelRunnerController::KeepLogs(true);
    Engine::AppRunner app(arguments);
    app.AddOptions(Engine::ClockOffset::CommandLineOptions());
    app.AddBootStep("clock", [](Engine::Runtime&, const Engine::AppOptions& options) { Engine::ClockOffset::Apply(options); });
    app.AddOptions(Game::GameStartup::CommandLineOptions());
    app.AddOptions(Game::Runner::LevelRunner::CommandLineOptions());
    app.AddBootStep("start-up", [&](Engine::Runtime& runtime, const Engine::AppOptions& options) {
        if (auto dir = options.Value("--data-dir")) Engine::PlayerPrefs::SetDataDirectory(*dir);
        Game::Runner::LevelRunner::Install(
            options,
            [plan, attach, &arena](Engine::Scene& scene) {
                Game::MainScene::Build(scene);
                for (Engine::GameObject* root : scene.GetRootGameObjects())
                    if (auto* context = root->GetComponentInChildren<Game::GameContext>(true)) {
                        if (plan) ScriptedArena::AttachOnInitialised(*context, plan, &arena);
                        if (attach) {
                            Engine::Handle<Game::GameContext> handle(context);
                            context->Initialized.AddListener([handle, attach] {
                                if (Game::GameContext* initialised = handle.Get()) attach(*initialised);
                            });
                        }
                        break;
                    }
            },
            echo ? *echo : static_cast<std::ostream&>(out));
        Game::GameStartup::Boot(runtime, options);
    });
    app.AddOptions(Game::UiScriptRunner::CommandLineOptions());
    app.AddBootStep("ui-script", [](Engine::Runtime&, const Engine::AppOptions& options) {
        if (auto file = options.Value(Game::UiScriptRunner::Option)) Game::UiScriptRunner::Play(Game::UiScript::Load(*file));
    });
    GameRun run;
    run.ExitCode = app.Run();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) run.Lines.push_back(line);
    run.Log = Game::Runner::LevelRunnerController::LatestReport().KeptEntries();
    if (arena) run.OffsetsAtGates = arena->OffsetsAtGates;
    Game::Runner::LevelRunnerController::KeepLogs(false);
    Engine::PlayerPrefs::SetDataDirectory({});
    Engine::WallClock::SetShift(Engine::TimeSpan(0));
    Game::App::ResetForTests();
    return run;
}

// The fields a scripted run adds at the end of a level line (what the player owns as the level
// ends); Parsed is false when the line has none.
struct OwnedFields {
    bool Parsed = false;
    int Reloads = -1;
    long long PurchasedGems = -1;
    int HatsOwned = -1;
    std::string HatWorn;
    std::string Monsters;
    long long Balance = -1;
};

inline OwnedFields ParseOwned(const std::string& line) {
    static const std::regex form(R"(^level=\d+ .* balance=(\d+) reloads=(\d+) iap_gems=(\d+) hats_owned=(\d+) hat_worn=(\S+) monsters=(\S+)$)");
    std::smatch m;
    OwnedFields fields;
    if (!std::regex_match(line, m, form)) return fields;
    fields.Parsed = true;
    fields.Balance = std::stoll(m[1]);
    fields.Reloads = std::stoi(m[2]);
    fields.PurchasedGems = std::stoll(m[3]);
    fields.HatsOwned = std::stoi(m[4]);
    fields.HatWorn = m[5];
    fields.Monsters = m[6];
    return fields;
}

// The stored "PlayerState" document of a data folder.
inline Engine::Json StoredPlayerState(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / "preferences.json");
    std::stringstream text;
    text << in.rdbuf();
    const Engine::Json prefs = Engine::Json::parse(text.str());
    return Engine::Json::parse(prefs["entries"]["PlayerState"]["string"].get<std::string>());
}

// A fresh data folder for one test, removed with it.
struct DataFolder {
    std::filesystem::path Path;
    explicit DataFolder(const std::string& name) {
        Path = std::filesystem::temp_directory_path() / ("critterhold_runner_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~DataFolder() { std::filesystem::remove_all(Path); }
    std::string Text() const { return Path.string(); }
};

} // namespace RunnerTests
