// One frame of the reward flight against a plain loop moving the same points:
//   - the game's RewardsAnimationController and GemsBalanceController with the authored
//     settings, the gem particles from their pool under the animation view, a new increase
//     every second so that two flights overlap, the balance plate counting; one whole runtime
//     frame (routines, tweens, the balance's label);
//   - the same number of points moved by the same easing in a plain array.
// The summary prints "rewards_flight_frame / plain_points".
#include "bench/common/SameRunTimes.h"
#include "engine/app/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/Easing.h"
#include "framework/context/ContextBase.h"
#include "game/content/hud/CountersContent.h"
#include "game/shell/settings/loading/SettingsLibrary.h"
#include "game/shell/settings/loading/SettingsLoader.h"
#include "game/shell/settings/loading/SettingsSource.h"
#include "game/shell/state/GemsChangeData.h"
#include "game/ui/hud/counters/GemsBalanceController.h"
#include "game/ui/hud/counters/RewardsAnimationController.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

class BenchContext : public Engine::Behaviour<BenchContext, Corvane::Essence::ContextBase> {
public:
    BenchContext() { _isAutoInitialize = false; }
    void Add(std::shared_ptr<Corvane::Essence::Controller> controller) { RootController().AddController(std::move(controller)); }

protected:
    void InstallBindings() override {}
};

constexpr int FramesBetweenIncreases = 60;

struct FlightScene {
    Engine::Runtime Runtime;
    std::shared_ptr<Game::GameModel> Model = std::make_shared<Game::GameModel>();
    std::shared_ptr<Game::RewardsAnimationSettings> Settings;
    int Frames = 0;

    FlightScene() {
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
        Game::Content::CountersContent::RegisterAssets();
        // The two settings files as authored, read as the game reads them.
        const auto source = Game::Settings::FolderSettingsSource::FromContent();
        Game::Settings::SettingsReport report;
        Game::Settings::SettingsLibrary library(source, report);
        Game::Settings::SettingsLoadContext load{source, report, library};
        Settings = Game::Settings::SettingsLoader::LoadOne<Game::RewardsAnimationSettings>(load, "RewardsAnimationSettings");
        const auto balance = Game::Settings::SettingsLoader::LoadOne<Game::GemsCounterSettings>(load, "GemsCounterSettings");
        Engine::GameObject* plateObject = Engine::GameObject::Create("GemsBalance");
        auto* plate = plateObject->AddComponent<Game::GemsBalanceView>();
        plate->_valueText = Engine::GameObject::Create("Text", &plateObject->GetTransform())->AddComponent<Engine::Label>();
        Engine::GameObject* icon = Engine::GameObject::Create("Icon", &plateObject->GetTransform());
        plate->_iconTransform = &Engine::RectTransform::Of(*icon);
        icon->GetTransform().SetPosition(Engine::Vector3(900.0f, 1800.0f, 0.0f));
        auto* view = Engine::GameObject::Create("Rewards")->AddComponent<Game::RewardsAnimationView>();
        auto* context = Engine::GameObject::Create("Context")->AddComponent<BenchContext>();
        context->Add(std::make_shared<Game::RewardsAnimationController>(*plate, *view, Model, Settings));
        context->Add(std::make_shared<Game::GemsBalanceController>(*plate, Model, balance));
        context->Initialize();
        // Warm: the pool holds what two overlapping flights need.
        for (int i = 0; i < FramesBetweenIncreases * 4; ++i) Frame();
    }

    void Frame() {
        if (Frames++ % FramesBetweenIncreases == 0) {
            Model->GemsBalance += 25;
            Model->GemsIncreased.Invoke(Game::GemsIncreasedData(25, Engine::Vector3(540.0f, 900.0f, 0.0f),
                                                                Game::GemsChangerGroupType::Core, std::string("Bench")));
        }
        Runtime.RunFrame();
    }
};

void BM_RewardsFlightFrame(benchmark::State& state) {
    FlightScene scene;
    for (auto _ : state) scene.Frame();
    state.counters["particles"] = static_cast<double>(scene.Settings->ParticlesAmount);
}
BENCHMARK(BM_RewardsFlightFrame)->Unit(benchmark::kMicrosecond);

// The same number of points (two flights of ParticlesAmount), each moved one step of the same
// flight: x by the easing, y linearly.
void BM_PlainPoints(benchmark::State& state) {
    constexpr int Points = 24;
    const auto easing = Corvane::Animation::DataTypes::Easing::GetEasingMethod(
        Corvane::Animation::DataTypes::EasingType::QuadIn);
    struct Point {
        float StartX, StartY, X, Y, Elapsed;
    };
    std::vector<Point> points;
    for (int i = 0; i < Points; ++i) points.push_back({static_cast<float>(i) * 10.0f, 300.0f, 0.0f, 0.0f, 0.0f});
    const float duration = 0.55f, dt = 1.0f / 60.0f;
    for (auto _ : state) {
        for (Point& p : points) {
            p.Elapsed = std::fmod(p.Elapsed + dt, duration);
            const float t = p.Elapsed / duration;
            p.X = p.StartX + (900.0f - p.StartX) * easing(t);
            p.Y = p.StartY + (1800.0f - p.StartY) * t;
        }
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainPoints)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        times.PrintRatio("rewards_flight_frame", "BM_RewardsFlightFrame", "plain_points", "BM_PlainPoints");
    });
}
