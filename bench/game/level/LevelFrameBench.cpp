// The window frame of a built level at 540 x 960: "Main" with the generated sample level (road,
// main arena with its stadium, 15 endless-road blocks, the city, the sun) and 300 primitive
// stand-ins for gates, pickups and monsters sharing three meshes and three materials, so the
// OpenGL backend instances them. The whole frame (scene walk, controllers, render system,
// backend) with the OpenGL backend (under Xvfb: llvmpipe) beside the same frame with the null
// backend, in the same run. Prints ms a frame against the 16.7 ms of 60 frames a second, the
// draw calls, and the ratio.
#include "bench/common/SameRunTimes.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/scene/Screen.h"
#include "engine/window/Window.h"
#include "game/run/level/RoadSegmentViews.h"
#include "game/shell/services/factories/ObjectsFactory.h"
#include "tests/game/content/level/MainLevelScene.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {

using namespace Game;

constexpr int StandIns = 300;
constexpr double FrameBudgetMs = 1000.0 / 60.0;
// The OpenGL frame's draw calls and instances, for the summary.
int glDrawCalls = -1;
int glInstances = -1;

const std::filesystem::path& DataDir() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("critterhold_level_bench_" + std::to_string(::getpid()));
    return dir;
}

// The level as the run shows it during play, plus its stand-ins.
void BuildLevel() {
    Engine::Screen::SetSize(540, 960);
    GameContext& context = MainLevelScene::Build(DataDir());
    Engine::GameObject& root = context.GetGameObject();
    auto* arena = root.GetComponentInChildren<MainArenaView>(true);
    arena->SetStadiumActive(true);

    // The endless road after the arena, laid as the level controller lays it, raised.
    auto factory = context.GetInstance<ObjectsFactory>();
    Engine::GameObject& finisher = factory->GetLayer(ObjectsFactory::Layer::Finisher);
    finisher.GetTransform().SetPositionAndRotation(arena->FinisherPoint()->Position(), arena->FinisherPoint()->Rotation());
    for (int i = 0; i < InfiniteRoadSegmentView::BlocksCount; ++i) {
        InfiniteRoadSegmentView* block = factory->Instantiate<InfiniteRoadSegmentView>();
        block->GetTransform().SetLocalPosition({0.0f, 0.0f, InfiniteRoadSegmentView::BlockLength * static_cast<float>(i + 1)});
    }

    // Gates, pickups and monsters: one shared mesh and material per kind.
    struct Kind {
        std::shared_ptr<Engine::Mesh> Mesh;
        std::shared_ptr<Engine::Material> Material;
    } kinds[] = {
        {std::make_shared<Engine::Mesh>(Engine::Primitives::Box({2.5f, 3.0f, 0.3f})), Engine::Material::Lit("Gate", {0.3f, 0.6f, 1.0f, 1})},
        {std::make_shared<Engine::Mesh>(Engine::Primitives::Sphere(0.4f, 16, 10)), Engine::Material::Lit("Pickup", {0.2f, 0.9f, 0.6f, 1})},
        {std::make_shared<Engine::Mesh>(Engine::Primitives::Capsule(0.4f, 1.4f, 12, 4)), Engine::Material::Lit("Monster", {1.0f, 0.5f, 0.2f, 1})},
    };
    auto road = context.GetInstance<RoadService>();
    const float length = static_cast<float>(root.GetComponentInChildren<LevelView>(true)->Spline()->Length());
    for (int i = 0; i < StandIns; ++i) {
        const Kind& kind = kinds[i % 3];
        Engine::GameObject* object = Engine::GameObject::Create("Stand-in");
        const float distance = 4.0f + (length - 8.0f) * static_cast<float>(i) / StandIns;
        const float offset = -3.0f + 3.0f * static_cast<float>(i % 3);
        object->GetTransform().SetPosition(road->GetPosition(distance, {offset, 0.7f}));
        object->AddComponent<Engine::MeshFilter>(kind.Mesh);
        object->AddComponent<Engine::MeshRenderer>(kind.Material);
    }
    Engine::Runtime::Current().RunFrames(3);
}

void BM_LevelFrame_NullBackend(benchmark::State& state) {
    {
        Engine::Runtime runtime;
        Engine::RenderSystem::Current();
        BuildLevel();
        for (auto _ : state) runtime.RunFrame();
        runtime.Shutdown();
    }
    App::ResetForTests();
}
BENCHMARK(BM_LevelFrame_NullBackend)->Unit(benchmark::kMillisecond);

void BM_LevelFrame_GlBackend(benchmark::State& state) {
    auto window = Engine::Window::Open({"level bench", 540, 960, false, false, true});
    if (!window) {
        state.SkipWithError("no display with OpenGL 3.3 core (run under xvfb-run)");
        return;
    }
    {
        Engine::Runtime runtime;
        auto backend = std::make_shared<Engine::GlBackend>();
        Engine::RenderSystem::Current().SetBackend(backend);
        BuildLevel();
        backend->Finish();
        for (auto _ : state) {
            runtime.RunFrame();
            backend->Finish(); // the frame counts once the rasteriser is done
        }
        glDrawCalls = backend->LastStats().DrawCalls;
        glInstances = backend->LastStats().Instances;
        state.counters["draw_calls"] = glDrawCalls;
        state.counters["instances"] = glInstances;
        state.SetLabel(backend->RendererName());
        runtime.Shutdown();
    }
    App::ResetForTests();
}
BENCHMARK(BM_LevelFrame_GlBackend)->Unit(benchmark::kMillisecond);


} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderrEnabled(false);
    const int status = Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        if (auto ms = times.Time("BM_LevelFrame_NullBackend"))
            std::printf("built level, null backend: %.2f ms a frame (%.0f%% of the 16.7 ms of 60 fps)\n", *ms,
                        100.0 * *ms / FrameBudgetMs);
        if (auto ms = times.Time("BM_LevelFrame_GlBackend"))
            std::printf("built level, OpenGL backend: %.2f ms a frame (%.0f%% of the 16.7 ms of 60 fps)\n", *ms,
                        100.0 * *ms / FrameBudgetMs);
        if (glDrawCalls >= 0) std::printf("OpenGL level frame: %d draw calls for %d mesh instances\n", glDrawCalls, glInstances);
        if (auto ratio = times.Ratio("BM_LevelFrame_GlBackend", "BM_LevelFrame_NullBackend"))
            std::printf("OpenGL level frame / null level frame: %.2fx\n", *ratio);
    });
    std::filesystem::remove_all(DataDir());
    return status;
}
