// The hero running a whole 400-unit road headless, as in play: the default character (put on by
// the characters controller) with his
// clips, a finger swiping across the screen through the engine's input queue (touch controller,
// swipe steering), the fixed-step motion along a curved road. One iteration is one level's run,
// about 44 s of played time at 60 frames a second. The camera films it: the game's camera rig
// with its brain, the camera controller moving the pointer behind the hero, and the shake and
// haptics controllers listening. Measured against the same world standing idle for the same
// number of frames in the same run.
//
// Reported: wall time over played time, that share against the budget of 1/300 (a whole level
// must take under 1/300 of its played time), and heap allocations per frame while running (after
// the start of the run, through the shared allocation counter).
#include "bench/common/SameRunTimes.h"
#include "engine/app/Runtime.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/spline/SplineComponent.h"
#include "engine/time/Time.h"
#include "framework/context/ContextBase.h"
#include "game/content/hero/HeroContent.h"
#include "game/content/main/CameraRigContent.h"
#include "game/content/views/CameraView.h"
#include "game/run/camera/CameraController.h"
#include "game/run/feedback/EarthquakeController.h"
#include "game/run/feedback/FeedbackController.h"
#include "game/features/characters/CharactersController.h"
#include "game/features/characters/CharactersModel.h"
#include "game/shell/services/loading/AssetsLoadController.h"
#include "game/shell/services/loading/NoLoaderView.h"
#include "game/run/hero/HeroController.h"
#include "game/run/input/TouchController.h"
#include "game/shell/events/EventCatalogue.h"
#include "game/shell/settings/SettingsContainer.h"
#include "game/ui/vibration/EmptyVibrationManager.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

using namespace Game;
using namespace Game::Events;

namespace {

constexpr float RoadLength = 400.0f;
constexpr int FramesPerSecond = 60;
// The first second of a run (the start, the first touch) is not counted in the allocations.
constexpr int WarmFrames = FramesPerSecond;

class BenchContext : public Engine::Behaviour<BenchContext, Corvane::Essence::ContextBase> {
public:
    SettingsContainer* Settings = nullptr;
    std::shared_ptr<GameModel> Model = std::make_shared<GameModel>();
    std::shared_ptr<RoadService> Road = std::make_shared<RoadService>();

protected:
    void InstallBindings() override {
        Settings->BindTo(Container());
        BindFromHierarchy<HeroView>();
        BindInstance<GameModel>(Model);
        BindInstance<RoadService>(Road);
        Bind<TouchUtil>();
        // The camera rig and the controllers that film and shake it.
        CameraView& view = *GetGameObject().GetComponentInChildren<CameraView>();
        BindInstance<Engine::Camera>(*view.Camera());
        BindInstance<CameraView>(view);
        BindFromHierarchy<Engine::CameraBrain>();
        BindFromHierarchy<Engine::ImpulseSource>();
        Bind<IVibrationManager, EmptyVibrationManager>();
        BindController<Controllers::Gameplay::CameraController>();
        BindController<Controllers::Gameplay::EarthquakeController>();
        BindController<Controllers::Gameplay::FeedbackController>();
        BindController<HeroController>();
        BindController<TouchController>();
        BindInstance<PlayerStateData, GameModel>(Model);
        BindInstance<ILoaderView, NoLoaderView>(std::make_shared<NoLoaderView>());
        BindController<IAssetsLoader, AssetsLoadController>().ForAnyHolders();
        Bind<CharactersModel>();
        Bind<ICharacterSkinProvider, CharacterFakeSkinProvider>();
        BindController<CharactersController>();
    }
};

// A road that swings left and right over 400 units.
void MakeRoad(RoadService& road) {
    std::vector<Engine::SplinePoint> points;
    for (int i = 0; i <= 4; ++i) {
        const float z = 100.0f * static_cast<float>(i);
        const float x = (i % 2 == 0) ? 0.0f : 25.0f;
        Engine::SplinePoint point(Engine::Vector3(x, 0.0f, z));
        point.Tangent = Engine::Vector3(x, 0.0f, z - 35.0f);
        point.Tangent2 = Engine::Vector3(x, 0.0f, z + 35.0f);
        points.push_back(point);
    }
    Engine::Spline spline(Engine::SplineType::Bezier, 40, points);
    auto* component = Engine::GameObject::Create("Road")->AddComponent<Engine::SplineComponent>(std::move(spline));
    road.SetSpline(*component);
}

struct World {
    Engine::Runtime Runtime;
    BenchContext* Context = nullptr;
    int RunFrames = 0; // frames of one whole run

    World() {
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
        Engine::Screen::SetSize(1080, 1920);
        Engine::Time::SetFixedDeltaTime(1.0f / FramesPerSecond);
        HeroContent::RegisterAssets();
        Engine::GameObject* root = Engine::GameObject::Create("Main");
        root->SetActive(false);
        auto* settings = root->AddComponent<SettingsContainer>();
        settings->Load();
        HeroContent::Build(root->GetTransform(), "");
        CameraRigContent::Build(root->GetTransform());
        Context = root->AddComponent<BenchContext>();
        Context->Settings = settings;
        root->SetActive(true);
        Runtime.RunFrame();
        MakeRoad(*Context->Road);
        Context->DispatchEvent(GameEvents::PlayerStateLoaded);
        // The default character's template loads in the background.
        HeroView* hero = root->GetComponentInChildren<HeroView>();
        for (int i = 0; i < 30 && !hero->HasCharacter(); ++i) Runtime.RunFrame();
        const float step = settings->Get<HeroSettings>()->RunningSpeedZ;
        RunFrames = static_cast<int>(std::ceil(RoadLength / step));
    }
};

World& TheWorld() {
    static World world;
    return world;
}

// The finger: down at the start, then sweeping across the middle of the screen and back every
// three seconds.
void Swipe(int frame) {
    auto& input = Engine::InputSystem::Current();
    const float width = static_cast<float>(Engine::Screen::Width());
    const float x = width * (0.5f + 0.3f * std::sin(static_cast<float>(frame) * 2.0f * 3.14159265f / (3.0f * FramesPerSecond)));
    if (frame == 0) input.QueueFinger(1, Engine::InputEvent::Kind::FingerDown, {x, 600.0f});
    else input.QueueFinger(1, Engine::InputEvent::Kind::FingerMove, {x, 600.0f});
}

void BM_IdleFrames(benchmark::State& state) {
    World& world = TheWorld();
    world.Context->DispatchEvent(LevelEvents::Loaded);
    uint64_t allocations = 0;
    uint64_t countedFrames = 0;
    for (auto _ : state) {
        Support::AllocationScope scope;
        for (int frame = 0; frame < world.RunFrames; ++frame) world.Runtime.RunFrame();
        allocations += scope.Allocations();
        countedFrames += static_cast<uint64_t>(world.RunFrames);
    }
    state.counters["frames"] = world.RunFrames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(countedFrames);
}

void BM_HeroRun(benchmark::State& state) {
    World& world = TheWorld();
    GameModel& model = *world.Context->Model;
    uint64_t allocations = 0;
    uint64_t countedFrames = 0;
    float offsetRange = 0.0f;
    for (auto _ : state) {
        world.Context->DispatchEvent(LevelEvents::Loaded);
        world.Context->DispatchEvent(LevelEvents::Started);
        Support::AllocationScope scope;
        for (int frame = 0; frame < world.RunFrames; ++frame) {
            if (frame == WarmFrames) scope.Restart();
            Swipe(frame);
            world.Runtime.RunFrame();
            offsetRange = std::max(offsetRange, std::fabs(model.HeroOffsetX));
        }
        allocations += scope.Allocations();
        countedFrames += static_cast<uint64_t>(world.RunFrames - WarmFrames);
        Engine::InputSystem::Current().QueueFinger(1, Engine::InputEvent::Kind::FingerUp, {0.0f, 600.0f});
        world.Runtime.RunFrame();
        if (model.HeroDistance < RoadLength - 1.0f) state.SkipWithError("the hero did not reach the end of the road");
    }
    state.counters["frames"] = world.RunFrames;
    state.counters["played_s"] = static_cast<double>(world.RunFrames) / FramesPerSecond;
    state.counters["allocs_per_frame"] = countedFrames ? static_cast<double>(allocations) / static_cast<double>(countedFrames) : 0.0;
    state.counters["max_offset"] = offsetRange;
}

BENCHMARK(BM_IdleFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeroRun)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderrEnabled(false);
    return Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        const double played = static_cast<double>(TheWorld().RunFrames) / FramesPerSecond;
        if (auto ms = times.Time("BM_HeroRun")) {
            const double share = *ms / 1000.0 / played;
            std::printf("hero_run: %.1f ms for %.1f s played: %.5f of played time, %.2f of the 1/300 budget\n", *ms, played,
                        share, share * 300.0);
        }
        if (auto ratio = times.Ratio("BM_HeroRun", "BM_IdleFrames"))
            std::printf("hero_run / idle_frames: %.2fx\n", *ratio);
    });
}
