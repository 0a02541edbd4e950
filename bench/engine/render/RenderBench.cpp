// 2,000 coloured boxes a frame: the whole frame (scene walk, render system, backend) with the
// OpenGL backend (under Xvfb: Mesa's software rasteriser) beside the same frame with the null
// backend, measured in the same run. Prints frames per second and the ratio.
#include "bench/common/SameRunTimes.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/window/Window.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using namespace Engine;

constexpr int kBoxes = 2000;

// A 50 x 40 grid of boxes under a camera looking down at it, one shared material, each box
// coloured through its own property block.
void BuildScene() {
    Screen::SetSize(540, 960);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 60, -10});
    cam->GetTransform().SetEulerAngles({80, 0, 0});
    cam->AddComponent<Camera>()->FieldOfView = 60;
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();

    auto mesh = std::make_shared<Mesh>(Primitives::Box({0.8f, 0.8f, 0.8f}));
    auto material = Material::Lit("Boxes", Color::White());
    for (int i = 0; i < kBoxes; ++i) {
        GameObject* go = GameObject::Create("Box");
        go->GetTransform().SetPosition({(i % 50 - 24.5f) * 1.0f, 0.4f, (i / 50 - 19.5f) * 1.0f});
        go->AddComponent<MeshFilter>(mesh);
        auto* renderer = go->AddComponent<MeshRenderer>(material);
        MaterialPropertyBlock block;
        block.SetColor(ShaderIds::Color(), Color((i % 7) / 6.0f, (i % 11) / 10.0f, (i % 13) / 12.0f));
        renderer->SetPropertyBlock(block);
    }
}

void BM_Frame2000Boxes_NullBackend(benchmark::State& state) {
    Runtime runtime;
    RenderSystem::Current();
    BuildScene();
    runtime.RunFrame();
    for (auto _ : state) runtime.RunFrame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame2000Boxes_NullBackend)->Unit(benchmark::kMillisecond);

void BM_Frame2000Boxes_GlBackend(benchmark::State& state) {
    auto window = Window::Open({"render bench", 540, 960, false, false, true});
    if (!window) {
        state.SkipWithError("no display with OpenGL 3.3 core (run under xvfb-run)");
        return;
    }
    {
        Runtime runtime;
        auto backend = std::make_shared<GlBackend>();
        RenderSystem::Current().SetBackend(backend);
        BuildScene();
        runtime.RunFrame();
        backend->Finish();
        for (auto _ : state) {
            runtime.RunFrame();
            backend->Finish(); // the frame counts once the GPU (here the CPU rasteriser) is done
        }
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["draw_calls"] = backend->LastStats().DrawCalls;
        state.SetLabel(backend->RendererName());
        runtime.Shutdown();
    }
}
BENCHMARK(BM_Frame2000Boxes_GlBackend)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderrEnabled(false);
    return Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        // Both frame benchmarks report in milliseconds.
        if (auto ms = times.Time("BM_Frame2000Boxes_NullBackend"))
            std::printf("2000 boxes, null backend: %.2f ms a frame (%.0f fps)\n", *ms, 1e3 / *ms);
        if (auto ms = times.Time("BM_Frame2000Boxes_GlBackend"))
            std::printf("2000 boxes, OpenGL backend: %.2f ms a frame (%.0f fps)\n", *ms, 1e3 / *ms);
        times.PrintRatio("gl_backend_frame", "BM_Frame2000Boxes_GlBackend", "null_backend_frame",
                         "BM_Frame2000Boxes_NullBackend");
    });
}
