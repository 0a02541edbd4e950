#pragma once

#include "engine/app/OptionTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class AppRunner;
class Runtime;
struct AppOptions;

struct WindowedRunOptions {
    int Width = 540;
    int Height = 960;
    bool VSync = true;
    bool Hidden = false;
    int64_t Frames = -1;        // frames to run; -1 until the window is closed or the app quits
    std::string ScreenshotPath; // when set, the last frame drawn is written there as PNG
    std::string Title = "Critterhold";

    // The rows of the options below: --screenshot FILE, --width W, --height H, --no-vsync, --hidden.
    static std::vector<Option> CommandLineOptions();
};

// Drives a runtime in a window: opens it, draws every frame through the OpenGL backend (the
// render system's backend for the run), feeds the window's events to the input system and the
// screen size, and runs frames on the runtime's clock until the window is closed, the app
// quits or the frame budget is spent. Returns an exit code: 0, or 1 when the window or the GL
// context cannot be had, or the screenshot cannot be written.
int RunWindowed(Runtime& runtime, const WindowedRunOptions& options);

// The same from the command line: --frames N and the window's own options. This is the windowed
// loop the app runner takes.
int RunWindowed(Runtime& runtime, const AppOptions& options);
WindowedRunOptions WindowedRunOptionsFrom(const AppOptions& options);

// Makes RunWindowed the app's windowed loop and adds the window's options to its table.
void AddWindowedLoop(AppRunner& app);

} // namespace Engine
