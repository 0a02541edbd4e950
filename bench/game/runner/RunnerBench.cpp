// The level runner's cost: levels 0 to 20 played headless by the bot, as
// `critterhold --headless --levels 21 --input bot` plays them, each level's wall time against the
// time it stands for in play (its frames x 1/60 s), and the same number of frames of an empty
// runtime as the baseline, in the same run. The target is a level in under 1/300 of its played
// time. A level that does not end (a gym level, whose stages wait for a win nothing sends) is cut
// at 6000 frames (CRITTERHOLD_BENCH_LEVEL_FRAMES).
#include "bench/common/SameRunTimes.h"
#include "engine/app/AppOptions.h"
#include "engine/app/AppRunner.h"
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/main/MainScene.h"
#include "game/devtools/runner/LevelRunner.h"
#include "game/devtools/runner/LevelRunnerController.h"
#include "game/shell/startup/App.h"
#include "game/shell/startup/GameStartup.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Levels = 21;
constexpr double FrameSeconds = 1.0 / 60.0;

struct PlayedLevel {
    std::string Line;
    int64_t Frames = 0;
    double WallSeconds = 0.0;
    // The same number of frames of a runtime with nothing in it.
    double EmptySeconds = 0.0;
};
std::vector<PlayedLevel> played;
int64_t playedFrames = 0;

std::string LevelFrames() {
    const char* frames = std::getenv("CRITTERHOLD_BENCH_LEVEL_FRAMES");
    return frames ? frames : "6000";
}

// The whole run, frame by frame, timing each level from the frame after the previous one ended.
void BM_BotLevels(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("critterhold_runner_bench_" + std::to_string(::getpid()));
    for (auto _ : state) {
        played.clear();
        playedFrames = 0;
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Game::App::ResetForTests();
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
        std::ostringstream lines;
        Engine::AppRunner app(std::vector<std::string>{"--headless", "--frames", "0", "--levels", std::to_string(Levels), "--seed",
                                                       "1", "--input", "bot", "--level-frames", LevelFrames(), "--data-dir",
                                                       data.string()});
        app.AddOptions(Game::GameStartup::CommandLineOptions());
        app.AddOptions(Game::Runner::LevelRunner::CommandLineOptions());
        app.AddBootStep("play", [&](Engine::Runtime& runtime, const Engine::AppOptions& options) {
            Engine::PlayerPrefs::SetDataDirectory(data);
            Game::Runner::LevelRunner::Install(options, &Game::MainScene::Build, lines);
            Game::GameStartup::Boot(runtime, options);
            size_t ended = 0;
            auto from = std::chrono::steady_clock::now();
            while (!Engine::Application::IsQuitRequested()) {
                runtime.RunFrame();
                const auto* runner = Game::Runner::LevelRunnerController::Running();
                if (!runner) continue;
                const auto& results = runner->Report().Results();
                if (results.size() == ended) continue;
                const auto now = std::chrono::steady_clock::now();
                const auto& result = results.back();
                played.push_back({Game::Runner::RunReport::Line(result), result.Frames,
                                  std::chrono::duration<double>(now - from).count()});
                playedFrames += result.Frames;
                ended = results.size();
                from = now;
            }
        });
        if (app.Run() != 0) state.SkipWithError("the run logged an error");
        Engine::PlayerPrefs::SetDataDirectory({});
        Game::App::ResetForTests();
    }
    std::filesystem::remove_all(data);
    state.counters["levels"] = static_cast<double>(played.size());
    state.counters["frames"] = static_cast<double>(playedFrames);
}
BENCHMARK(BM_BotLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

// As many frames of a runtime with nothing in it: each level's frames in turn, timed per level,
// which together are the whole run's.
void BM_EmptySceneSameFrames(benchmark::State& state) {
    const int64_t frames = playedFrames > 0 ? playedFrames : 1000;
    for (auto _ : state) {
        Engine::Runtime runtime;
        if (played.empty()) runtime.RunFrames(frames);
        for (PlayedLevel& level : played) {
            const auto from = std::chrono::steady_clock::now();
            runtime.RunFrames(level.Frames);
            level.EmptySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_EmptySceneSameFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderrEnabled(false);
    return Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        for (const PlayedLevel& level : played) {
            const double playedSeconds = static_cast<double>(level.Frames) * FrameSeconds;
            const double share = level.WallSeconds > 0.0 ? playedSeconds / level.WallSeconds : 0.0;
            std::printf("%s: %.1f ms for %.1f s of play (1/%.0f of its played time%s); empty scene, same frames: %.2f ms\n",
                        level.Line.c_str(), level.WallSeconds * 1000.0, playedSeconds, share,
                        share >= 300.0 ? "" : ", above the 1/300 target", level.EmptySeconds * 1000.0);
        }
        times.PrintRatio("bot_levels", "BM_BotLevels/iterations:1", "empty_scene_same_frames", "BM_EmptySceneSameFrames/iterations:1");
    });
}
