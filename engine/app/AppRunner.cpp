#include "engine/app/AppRunner.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <exception>

namespace Engine {

AppRunner::AppRunner(AppOptions options) : _options(std::move(options)) {}

void AppRunner::AddBootStep(std::string name, BootStep step) { _bootSteps.emplace_back(std::move(name), std::move(step)); }

void AppRunner::SetWindowedLoop(WindowedLoop loop) { _windowedLoop = std::move(loop); }

int AppRunner::Run() {
    if (!_options.Errors.empty()) {
        for (auto& error : _options.Errors) Log::Error(error);
        return 2;
    }
    AppOptions::SetCurrent(_options);
    const int errorsBefore = Log::ErrorCount();
    int exitCode = 0;
    {
        RuntimeOptions runtimeOptions;
        runtimeOptions.FrameDelta = _options.FrameDelta;
        runtimeOptions.IsEditor = _options.Editor;
        runtimeOptions.Headless = _options.Headless;
        if (!_options.Headless) runtimeOptions.CustomClock = std::make_unique<RealClock>();
        Runtime runtime(std::move(runtimeOptions));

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
    if (exitCode == 0 && Log::ErrorCount() > errorsBefore) exitCode = 1;
    return exitCode;
}

} // namespace Engine
