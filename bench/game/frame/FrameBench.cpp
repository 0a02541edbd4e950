// One frame of the game against the engine's empty frame, in the same run:
//   - the "Main" scene after start-up, headless on the manual clock, as `critterhold --headless`
//     runs it (the preloader, "SDK" and "Main" with the composition root, all settled);
//   - a scene of 1,000 objects of three components each (transform, a mesh renderer, a
//     behaviour that moves its object, looks its renderer up and runs a routine), with a camera,
//     drawn by the null backend.
// The summary prints "main_scene_frame / empty_frame" and "thousand_object_frame / empty_frame";
// each benchmark also counts the heap allocations of its frames ("allocs_per_frame").
#include "bench/common/SameRunTimes.h"
#include "engine/app/AppOptions.h"
#include "engine/app/AppRunner.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/math/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/routines/Waits.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/main/MainScene.h"
#include "game/shell/startup/App.h"
#include "game/shell/startup/GameStartup.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;

constexpr double kFrameDelta = 0.0166;

void RunFrames(benchmark::State& state, Runtime& runtime) {
    Support::AllocationScope scope;
    for (auto _ : state) runtime.RunFrame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(scope.Allocations()) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_EmptyFrame(benchmark::State& state) {
    RuntimeOptions options;
    options.FrameDelta = kFrameDelta;
    Runtime runtime(std::move(options));
    runtime.RunFrames(10);
    RunFrames(state, runtime);
}
BENCHMARK(BM_EmptyFrame);

void BM_MainSceneFrame(benchmark::State& state) {
    auto dataDir = std::filesystem::temp_directory_path() / "critterhold-frame-bench";
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    PlayerPrefs::SetDataDirectory(dataDir);
    Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);

    // The benchmark library calls this more than once; the build flags are chosen once a process.
    Game::App::ResetForTests();
    AppRunner app(std::vector<std::string>{"--headless", "--frames", "0", "--dt", "0.0166"});
    Game::GameStartup::SetMainSceneContent(&Game::MainScene::Build);
    Game::GameStartup::AddTo(app);
    app.AddBootStep("frames", [&](Runtime& runtime, const AppOptions&) {
        runtime.RunFrames(600); // the start-up settles within a few seconds of game time
        RunFrames(state, runtime);
    });
    app.Run();
    PlayerPrefs::SetDataDirectory({});
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_MainSceneFrame);

class Drifter : public Behaviour<Drifter> {
public:
    int Seen = 0;
    void Start() override { StartCoroutine(Beat()); }
    void Update() override {
        GetTransform().Translate({0.0f, 0.0f, 0.01f});
        if (GetComponent<Renderer>()) ++Seen;
    }

private:
    Routine Beat() {
        for (;;) {
            co_await WaitForSeconds(0.25f);
            ++Seen;
        }
    }
};

void BM_ThousandObjectFrame(benchmark::State& state) {
    RuntimeOptions options;
    options.FrameDelta = kFrameDelta;
    Runtime runtime(std::move(options));
    RenderSystem::Current();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    auto mesh = std::make_shared<Mesh>(Primitives::Box({1.0f, 1.0f, 1.0f}));
    for (int i = 0; i < 1000; ++i) {
        GameObject* o = GameObject::Create("Fighter");
        o->GetTransform().SetPosition({static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40)});
        o->AddComponent<SkinnedMeshRenderer>()->SetSharedMesh(mesh);
        o->AddComponent<Drifter>();
    }
    runtime.RunFrames(30);
    RunFrames(state, runtime);
}
BENCHMARK(BM_ThousandObjectFrame);

} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderrEnabled(false);
    return Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        times.PrintRatio("main_scene_frame", "BM_MainSceneFrame", "empty_frame", "BM_EmptyFrame");
        times.PrintRatio("thousand_object_frame", "BM_ThousandObjectFrame", "empty_frame", "BM_EmptyFrame");
    });
}
