/*
 * Declares the runner's command-line options and reads the parsed values into a RunnerOptions.
 * From looks values up by the same names that CommandLineOptions declares, so a renamed option
 * must change in both, and in IsRequested where it appears there.
 */
#include "game/devtools/runner/RunnerOptions.h"

#include "engine/app/AppOptions.h"

namespace Game::Runner {

const char* ToString(InputMode mode) {
    switch (mode) {
        case InputMode::None: return "none";
        case InputMode::Random: return "random";
        case InputMode::Bot: return "bot";
    }
    return "none";
}

std::vector<Engine::Option> RunnerOptions::CommandLineOptions() {
    using namespace Engine::OptionParsers;
    return {
        {"--levels", Whole("N", 1, 1'000'000),
         "play N levels from the stored level number, one line each and a line of totals, then quit"},
        {"--seed", Whole("S", 0, 2'147'483'647), "seed of the engine's generator and of the runner's finger (default 0)"},
        {"--input", OneOf({"none", "random", "bot"}),
         "the runner's finger: only the press that starts each attempt (none), seeded swipes and taps (random), "
         "or a bot steering toward the gates and clear of hazards (bot)"},
        {"--level-frames", Whole("F", 1, 1'000'000'000),
         "frames after which a level that has not ended is a timeout (default 36000)"},
        {"--revive", Flag(), "watch the video at every \"Revive\" popup instead of declining it"},
    };
}

// Giving --seed, --level-frames or --revive without one of these two does not count as a request.
bool RunnerOptions::IsRequested(const Engine::AppOptions& options) {
    return options.Has("--levels") || options.Has("--input");
}

RunnerOptions RunnerOptions::From(const Engine::AppOptions& options) {
    RunnerOptions result;
    if (auto levels = options.IntValue("--levels")) result.Levels = *levels;
    if (auto seed = options.IntValue("--seed")) {
        // The range declared for the seed ends at the largest 32-bit int, so a value within it
        // survives the narrowing.
        result.Seed = static_cast<int>(*seed);
        // Tells an explicit seed of 0 from no seed at all.
        result.HasSeed = true;
    }
    if (auto input = options.Value("--input")) {
        // Both "none" and an absent option leave the default Input in place.
        if (*input == "random") result.Input = InputMode::Random;
        else if (*input == "bot") result.Input = InputMode::Bot;
    }
    if (auto frames = options.IntValue("--level-frames")) result.LevelFrames = *frames;
    result.Revive = options.Has("--revive");
    return result;
}

} // namespace Game::Runner
