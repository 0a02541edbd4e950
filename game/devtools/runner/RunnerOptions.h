#pragma once

#include "engine/app/OptionTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
struct AppOptions;
}

namespace Game::Runner {

// How the runner's finger plays: only the presses that start each attempt, a seeded random
// finger, or the bot that steers along the road.
enum class InputMode { None, Random, Bot };
const char* ToString(InputMode mode);

// `critterhold --headless --levels N --seed S --input random|none|bot [--level-frames F] [--revive]`.
struct RunnerOptions {
    static constexpr int64_t DefaultLevelFrames = 36000;

    // Levels to play; 0 plays on until the app quits (a window run with --input).
    int64_t Levels = 0;
    int Seed = 0;
    bool HasSeed = false;
    InputMode Input = InputMode::None;
    int64_t LevelFrames = DefaultLevelFrames;
    // Watch the simulated video at every "Revive" instead of declining.
    bool Revive = false;

    // The rows of the option table.
    static std::vector<Engine::Option> CommandLineOptions();
    // Whether the command line asks for the runner (--levels or --input).
    static bool IsRequested(const Engine::AppOptions& options);
    static RunnerOptions From(const Engine::AppOptions& options);
};

} // namespace Game::Runner
