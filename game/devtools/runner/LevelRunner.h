#pragma once

#include "engine/app/OptionTable.h"
#include "game/shell/startup/GameStartup.h"

#include <filesystem>
#include <iosfwd>
#include <vector>

namespace Engine {
struct AppOptions;
}

namespace Game::Runner {

// The headless level runner on the command line:
//   critterhold --headless --levels N --seed S --input random|none|bot [--level-frames F] [--revive]
// It starts the game as usual, with a fresh data folder of its own unless --data-dir names one,
// and attaches a LevelRunnerController to the composition root once that is initialised. The
// lines go to stdout; the engine's log stays on stderr.
class LevelRunner {
public:
    static std::vector<Engine::Option> CommandLineOptions();
    // Whether the command line asks for the runner (--levels or --input).
    static bool IsRequested(const Engine::AppOptions& options);
    // From the start-up boot step, before the game boots: seeds the engine's generator (whenever
    // --seed is given, and with 0 for a runner run without it, so every run is a replay), makes
    // the data folder, and wraps the content of "Main" so the runner attaches itself there.
    // The lines go to `out` (stdout unless a test captures them); it must outlive the run.
    static void Install(const Engine::AppOptions& options, GameStartup::SceneContent mainContent, std::ostream& out);
    static void Install(const Engine::AppOptions& options, GameStartup::SceneContent mainContent);
    // The data folder the runner made for this run (removed when the process ends); empty when
    // --data-dir was given or nothing was made.
    static const std::filesystem::path& OwnDataFolder();
};

} // namespace Game::Runner
