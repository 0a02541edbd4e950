/*
 * Takes the program from its arguments to an exit code. Run parses them, leaves early for help or
 * an error, publishes the options, then creates the runtime, runs the boot steps and starts either
 * the headless frames or the windowed loop. Options, steps and the loop must therefore be
 * registered before Run.
 */
#include "engine/app/AppRunner.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <exception>

namespace Engine {

namespace {
std::string ProgramOf(int argc, const char* const* argv) {
    if (argc < 1 || !argv[0] || !*argv[0]) return "critterhold";
    std::string path = argv[0];
    // With no slash, find_last_of returns npos and adding 1 wraps to 0, which keeps the whole
    // name; "bin/app" gives "app".
    return path.substr(path.find_last_of('/') + 1);
}
} // namespace

AppRunner::AppRunner(int argc, const char* const* argv) : _table(ProgramOf(argc, argv)) {
    for (int i = 1; i < argc; ++i) _arguments.emplace_back(argv[i] ? argv[i] : "");
}

AppRunner::AppRunner(std::vector<std::string> arguments, std::string program)
    : _arguments(std::move(arguments)), _table(std::move(program)) {}

void AppRunner::AddBootStep(std::string name, BootStep step) { _bootSteps.emplace_back(std::move(name), std::move(step)); }

void AppRunner::SetWindowedLoop(WindowedLoop loop) { _windowedLoop = std::move(loop); }

int AppRunner::Run() {
    _options = AppOptions::Parse(_arguments, _table);
    _options.ProgramName = _table.Program();
    if (auto exitCode = _table.ExitBeforeStart(_options)) return *exitCode;
    AppOptions::SetCurrent(_options);
    // A baseline, so errors logged before this point do not affect the exit code.
    const int errorsBefore = Log::ErrorCount();
    int exitCode = 0;
    {
        RuntimeOptions runtimeOptions;
        runtimeOptions.FrameDelta = _options.FrameDelta;
        runtimeOptions.IsEditor = _options.Editor;
        runtimeOptions.Headless = _options.Headless;
        const bool frameClock = _options.Has("--dt") || (_frameClockInWindow && _frameClockInWindow(_options));
        if (!_options.Headless && !frameClock) runtimeOptions.CustomClock = std::make_unique<RealClock>();
        Runtime runtime(std::move(runtimeOptions));

        // A step that throws is logged and the later steps still run; the count check below then
        // stops the app before its first frame.
        for (auto& [name, step] : _bootSteps) {
            try {
                step(runtime, _options);
            } catch (const std::exception& e) {
                Log::Error("Boot step '" + name + "' failed: " + e.what());
            } catch (...) {
                Log::Error("Boot step '" + name + "' failed");
            }
        }
        if (Log::ErrorCount() > errorsBefore) {
            runtime.Shutdown();
            return 1;
        }

        if (_options.Headless) {
            runtime.Run(_options.Frames);
            Log::Info("Ran " + std::to_string(Time::FrameCount()) + " frames headless");
        } else if (_windowedLoop) {
            exitCode = _windowedLoop(runtime, _options);
            runtime.Shutdown();
        } else {
            Log::Error("No window backend is built into this executable; run it with --headless");
            exitCode = 1;
        }
    }
    // Checked after the runtime's scope ends, so errors logged during its destruction count too. A
    // nonzero code from the loop is kept.
    if (exitCode == 0 && Log::ErrorCount() > errorsBefore) exitCode = 1;
    return exitCode;
}

} // namespace Engine
