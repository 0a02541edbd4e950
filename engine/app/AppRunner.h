#pragma once

#include "engine/app/AppOptions.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

// Runs the app for an options set: makes it the current one, creates the runtime (the manual
// clock at --dt when headless, the real clock otherwise; IsEditor from --editor), runs the boot
// steps, then the frames, then shuts down. Later layers plug in here without changing main:
// the game adds its bootstrap as a boot step, the window sets the windowed loop.
//
// Exit code: 2 for malformed options, 1 when anything logged an error (a failing boot step, an
// exception in a component, ...), else 0.
class AppRunner {
public:
    using BootStep = std::function<void(Runtime&, const AppOptions&)>;
    // Drives the frames with a window until the app quits; returns an exit code.
    using WindowedLoop = std::function<int(Runtime&, const AppOptions&)>;

    explicit AppRunner(AppOptions options);

    // Steps run in the order added, after the runtime exists and before the first frame.
    void AddBootStep(std::string name, BootStep step);
    void SetWindowedLoop(WindowedLoop loop);

    int Run();

private:
    AppOptions _options;
    std::vector<std::pair<std::string, BootStep>> _bootSteps;
    WindowedLoop _windowedLoop;
};

} // namespace Engine
