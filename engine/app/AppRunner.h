#pragma once

#include "engine/app/AppOptions.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

// Runs the app for a command line: parses it against the option table, makes the result the
// current options, creates the runtime (the manual clock at --dt when headless, the real clock
// otherwise unless UseFrameClockInWindowWhen says; IsEditor from --editor), runs the boot steps, then the frames, then shuts down.
// Later layers plug in here without changing main: each adds the rows of the options it reads,
// the game adds its bootstrap as a boot step, the window sets the windowed loop.
//
// Exit code: 0 after --help (the help on stdout); 2 for a command line the table refuses (one
// line naming the option and the usage on stderr); 1 when anything logged an error (a failing
// boot step, an exception in a component, ...); else 0.
class AppRunner {
public:
    using BootStep = std::function<void(Runtime&, const AppOptions&)>;
    // Drives the frames with a window until the app quits; returns an exit code.
    using WindowedLoop = std::function<int(Runtime&, const AppOptions&)>;

    AppRunner(int argc, const char* const* argv);
    // The arguments without the program name.
    explicit AppRunner(std::vector<std::string> arguments, std::string program = "critterhold");

    // The table the command line is parsed against; the engine's rows are in it from the start.
    OptionTable& Options() { return _table; }
    void AddOptions(const std::vector<Option>& options) { _table.Add(options); }
    // Steps run in the order added, after the runtime exists and before the first frame.
    void AddBootStep(std::string name, BootStep step);
    void SetWindowedLoop(WindowedLoop loop);
    // A window run keeps the manual clock (each frame lasts --dt, 1/60 s by default) when --dt is
    // given or the predicate holds for the command line: a replay drawn in a window then sees the
    // same frames as headless, however long each takes to draw.
    void UseFrameClockInWindowWhen(std::function<bool(const AppOptions&)> predicate) { _frameClockInWindow = std::move(predicate); }

    int Run();

private:
    std::vector<std::string> _arguments;
    OptionTable _table;
    AppOptions _options;
    std::vector<std::pair<std::string, BootStep>> _bootSteps;
    WindowedLoop _windowedLoop;
    std::function<bool(const AppOptions&)> _frameClockInWindow;
};

} // namespace Engine
