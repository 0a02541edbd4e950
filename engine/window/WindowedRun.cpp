/*
 * Runs the game in a real window, from command line options to exit code. The options become a
 * WindowedRunOptions, and RunWindowed opens the window, creates the GL backend on its context and
 * hooks event pumping and presenting into the start and end of each frame. The runtime then drives
 * the loop itself. Afterwards an optional screenshot is taken and the backend is released before
 * the window. Failing to open the window, create the backend or write the screenshot gives exit
 * code 1.
 */
#include "engine/window/WindowedRun.h"

#include "engine/app/AppOptions.h"
#include "engine/app/AppRunner.h"
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/scene/Screen.h"
#include "engine/window/Window.h"

#include <exception>

namespace Engine {

namespace {
// The largest window side we ask for: beyond every display and GL texture limit we target.
constexpr int64_t MaxWindowSide = 16384;
} // namespace

std::vector<Option> WindowedRunOptions::CommandLineOptions() {
    using namespace OptionParsers;
    // WindowedRunOptionsFrom looks these names up as literal strings, so a renamed option has to
    // change in both places.
    return {
        {"--screenshot", Text("FILE"), "write the last frame drawn to FILE as PNG"},
        {"--width", Whole("W", 1, MaxWindowSide), "window width in pixels (default 540)"},
        {"--height", Whole("H", 1, MaxWindowSide), "window height in pixels (default 960)"},
        {"--no-vsync", Flag(), "do not wait for the display's refresh"},
        {"--hidden", Flag(), "keep the window hidden (screenshots on machines without a screen)"},
    };
}

WindowedRunOptions WindowedRunOptionsFrom(const AppOptions& options) {
    WindowedRunOptions run;
    run.Frames = options.Frames;
    run.ScreenshotPath = options.ValueOr("--screenshot", "");
    // Without the option the default of WindowedRunOptions stays. The cast to int cannot overflow,
    // as the parser is given 16384 as its upper bound.
    if (auto w = options.IntValue("--width")) run.Width = static_cast<int>(*w);
    if (auto h = options.IntValue("--height")) run.Height = static_cast<int>(*h);
    run.VSync = !options.Has("--no-vsync");
    run.Hidden = options.Has("--hidden");
    return run;
}

int RunWindowed(Runtime& runtime, const AppOptions& options) { return RunWindowed(runtime, WindowedRunOptionsFrom(options)); }

void AddWindowedLoop(AppRunner& app) {
    app.AddOptions(WindowedRunOptions::CommandLineOptions());
    app.SetWindowedLoop([](Runtime& runtime, const AppOptions& options) { return RunWindowed(runtime, options); });
}

int RunWindowed(Runtime& runtime, const WindowedRunOptions& options) {
    WindowOptions windowOptions;
    windowOptions.Title = options.Title;
    windowOptions.Width = options.Width;
    windowOptions.Height = options.Height;
    windowOptions.VSync = options.VSync;
    windowOptions.Hidden = options.Hidden;
    // Opened before the backend, whose constructor needs a current GL context.
    auto window = Window::Open(windowOptions);
    if (!window) return 1;

    // Declared after the window so that it is destroyed first if the function is left early or by
    // an exception, while the context still exists.
    std::shared_ptr<GlBackend> backend;
    try {
        backend = std::make_shared<GlBackend>();
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return 1;
    }
    Log::Info("Window: " + std::to_string(window->DrawableWidth()) + "x" + std::to_string(window->DrawableHeight()) +
              " on " + backend->RendererName());

    // Set by hand for the first frame; later changes come through the window's size events.
    Screen::SetSize(window->DrawableWidth(), window->DrawableHeight());
    RenderSystem::Current().SetBackend(backend);
    InputSystem& input = InputSystem::Current();
    SystemRegistry& systems = runtime.Systems();
    // A plain pointer because the steps must be copyable and a unique_ptr is not. The window
    // outlives them, since it is released only after the run.
    Window* w = window.get();
    systems.Register(FramePhase::FrameStart, "Window events", [w, &input] {
        // Closing the window only asks the application to quit, so the run still ends inside
        // runtime.Run and not in the middle of this step.
        if (!w->PumpEvents(&input)) Application::Quit();
    });
    systems.Register(FramePhase::FrameEnd, "Window present", [w, backend] {
        // The size is asked every frame so that presenting follows a resize. The swap comes last
        // because it shows what Present has just put in the back buffer.
        backend->Present(w->DrawableWidth(), w->DrawableHeight());
        w->SwapBuffers();
    });

    runtime.Run(options.Frames); // ends with the runtime's shutdown: the steps above are gone

    int exitCode = 0;
    if (!options.ScreenshotPath.empty()) {
        // The backend still holds the last frame it drew.
        if (backend->Capture(options.ScreenshotPath)) Log::Info("Screenshot written: " + options.ScreenshotPath);
        else exitCode = 1;
    }
    backend.reset(); // its GL objects go while the context is still there
    window.reset();
    return exitCode;
}

} // namespace Engine
