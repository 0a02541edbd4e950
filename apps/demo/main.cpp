#include "RenderDemo.h"
#include "UiDemo.h"

#include "engine/app/AppOptions.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Clock.h"
#include "engine/window/WindowedRun.h"

#include <memory>

// Engine demonstrations, used as test fixtures.
//   demo render [--screenshot FILE] [--frames N] [--dt S] [--hidden] [--headless]
// With a screenshot the frames run on the manual clock (--dt, 1/60 s by default), so the
// picture is the same on every machine; otherwise on the real clock until the window closes.
int main(int argc, char** argv) {
    Engine::OptionTable table("demo");
    table.Add(Engine::WindowedRunOptions::CommandLineOptions()).AcceptPositional("render|ui");
    auto options = Engine::AppOptions::Parse(argc, argv, table);
    if (options.Error.empty() && (options.Positional.size() != 1 ||
                                  (options.Positional[0] != "render" && options.Positional[0] != "ui")))
        options.Error = "name one demo: render or ui";
    if (auto exitCode = table.ExitBeforeStart(options)) return *exitCode;
    Engine::AppOptions::SetCurrent(options);
    bool screenshot = options.Has("--screenshot");
    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.FrameDelta = options.FrameDelta;
    runtimeOptions.Headless = options.Headless;
    if (!options.Headless && !screenshot) runtimeOptions.CustomClock = std::make_unique<Engine::RealClock>();
    Engine::Runtime runtime(std::move(runtimeOptions));
    Engine::RenderSystem::Current();
    bool ui = options.Positional[0] == "ui";
    if (ui) Demo::BuildUiScene();
    else Demo::BuildRenderScene();

    int code = 0;
    if (options.Headless) {
        runtime.RunFrames(options.Frames < 0 ? 60 : options.Frames);
        auto& render = Engine::RenderSystem::Current();
        Engine::Log::Info("demo render: drew " + std::to_string(render.FramesDrawn()) + " frames headless, " +
                          std::to_string(render.LastFrame().Meshes.size()) + " meshes, " +
                          std::to_string(render.LastFrame().Particles.size()) + " particle systems in the last");
    } else {
        auto run = Engine::WindowedRunOptionsFrom(options);
        run.Title = ui ? "Critterhold UI demo" : "Critterhold render demo";
        if (screenshot && run.Frames < 0) run.Frames = 60;
        if (screenshot) run.VSync = false;
        code = Engine::RunWindowed(runtime, run);
    }
    runtime.Shutdown();
    if (code == 0 && Engine::Log::ErrorCount() > 0) code = 1;
    return code;
}
