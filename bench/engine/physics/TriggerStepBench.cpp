// One fixed physics step, callbacks included, against a brute-force step that tests every pair
// and diffs the touching pairs the same way, in two scenes:
// - a grid: 300 moving kinematic triggers (bullets) among 300 static trigger boxes (gates and
//   pickups) packed into 30 m;
// - a runner's road: 1,000 static trigger boxes spread along 1 km of road and 50 kinematic
//   triggers moving around the hero, who runs down the road.
// Each Bullet step is printed as a multiple of the brute-force step of the same scene (medians of
// five runs each).
#include "bench/common/SameRunTimes.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

using namespace Engine;

namespace {

constexpr float Step = 1.0f / 60.0f;

// A scene: where the static boxes stand and where the movers are at a step.
struct Scene {
    int Statics;
    int Movers;
    float Radius;
    Vector3 (*Static)(int i);
    Vector3 (*Mover)(int i, int step);
};

// Grid: 10 lanes x 30 rows of one-unit cubes 3 apart; 300 bullets in the same 10 lanes at 25
// units per second.
Vector3 GridStatic(int i) { return {static_cast<float>(i % 10) * 3.0f - 13.5f, 0.5f, static_cast<float>(i / 10) * 3.0f}; }
Vector3 GridMover(int i, int step) {
    float z = std::fmod(static_cast<float>(i / 10) * 3.1f + 0.4f * static_cast<float>(step), 90.0f);
    return {static_cast<float>(i % 10) * 3.0f - 13.5f + 0.3f, 0.5f, z};
}
constexpr Scene Grid{300, 300, 0.2f, GridStatic, GridMover};

// Road: one pickup per metre over 1 km, in one of three lanes (a fixed hash of its index). The
// hero runs at 10 m/s and wraps back to the start before the road ends; the movers (coins
// flying in, enemies, the hero's shots) keep within about 15 m of the hero, swaying across the
// lanes.
constexpr float RoadLength = 1000.0f;
uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    return x ^ (x >> 16);
}
Vector3 RoadStatic(int i) {
    const float lane = static_cast<float>(static_cast<int>(Mix(static_cast<uint32_t>(i)) % 3) - 1);
    return {lane * 2.0f, 0.5f, static_cast<float>(i) * RoadLength / 1000.0f};
}
Vector3 RoadMover(int i, int step) {
    const float t = static_cast<float>(step);
    const float hero = 15.0f + std::fmod(t * (10.0f / 60.0f), RoadLength - 30.0f);
    const float z = hero + static_cast<float>(i % 25 - 12) * 1.1f + std::sin(t * 0.05f + static_cast<float>(i)) * 0.5f;
    const float x = static_cast<float>(i % 3 - 1) * 2.0f + std::sin(t * 0.11f + static_cast<float>(i) * 0.7f) * 0.8f;
    return {x, 0.5f, z};
}
constexpr Scene Road{1000, 50, 0.3f, RoadStatic, RoadMover};

int64_t g_enters = 0;

class Counter : public Behaviour<Counter> {
public:
    void OnTriggerEnter(Collider&) override { ++g_enters; }
};

// Tests every mover against every box (sphere against unit cube) and diffs the touching pairs.
void BruteForceStep(benchmark::State& state, const Scene& scene) {
    std::vector<Vector3> boxes, movers(static_cast<size_t>(scene.Movers));
    for (int i = 0; i < scene.Statics; ++i) boxes.push_back(scene.Static(i));
    ContactTracker tracker;
    std::vector<ColliderPair> touching;
    int64_t enters = 0;
    int step = 0;
    const float r2 = scene.Radius * scene.Radius;
    for (auto _ : state) {
        ++step;
        for (int i = 0; i < scene.Movers; ++i) movers[static_cast<size_t>(i)] = scene.Mover(i, step);
        touching.clear();
        for (int m = 0; m < scene.Movers; ++m) {
            const Vector3& p = movers[static_cast<size_t>(m)];
            for (int b = 0; b < scene.Statics; ++b) {
                Vector3 d = glm::abs(p - boxes[static_cast<size_t>(b)]) - Vector3(0.5f);
                Vector3 outside = glm::max(d, Vector3(0.0f));
                if (glm::dot(outside, outside) <= r2)
                    touching.push_back({static_cast<PhysicsId>(b + 1), static_cast<PhysicsId>(scene.Statics + m + 1)});
            }
        }
        enters += static_cast<int64_t>(tracker.Update(touching).Entered.size());
        benchmark::DoNotOptimize(enters);
    }
    state.counters["enters_per_step"] = static_cast<double>(enters) / static_cast<double>(state.iterations());
}

// The same scene as components; the counters sit on the boxes, so both sides count one enter
// per pair that starts touching.
void BulletStep(benchmark::State& state, const Scene& scene) {
    Runtime runtime;
    Physics::SetAutoSimulation(false);
    for (int i = 0; i < scene.Statics; ++i) {
        GameObject* go = GameObject::Create("gate");
        go->GetTransform().SetPosition(scene.Static(i));
        go->AddComponent<BoxCollider>()->SetTrigger(true);
        go->AddComponent<Counter>();
    }
    std::vector<Transform*> movers;
    for (int i = 0; i < scene.Movers; ++i) {
        GameObject* go = GameObject::Create("mover");
        go->GetTransform().SetPosition(scene.Mover(i, 0));
        go->AddComponent<Rigidbody>()->SetKinematic(true);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetRadius(scene.Radius);
        sphere->SetTrigger(true);
        movers.push_back(&go->GetTransform());
    }
    g_enters = 0;
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (int i = 0; i < scene.Movers; ++i) movers[static_cast<size_t>(i)]->SetPosition(scene.Mover(i, step));
        Physics::Simulate(Step);
    }
    state.counters["enters_per_step"] = static_cast<double>(g_enters) / static_cast<double>(state.iterations());
}

void BM_GridBruteForceStep(benchmark::State& state) { BruteForceStep(state, Grid); }
void BM_GridBulletStep(benchmark::State& state) { BulletStep(state, Grid); }
void BM_RoadBruteForceStep(benchmark::State& state) { BruteForceStep(state, Road); }
void BM_RoadBulletStep(benchmark::State& state) { BulletStep(state, Road); }

BENCHMARK(BM_GridBruteForceStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GridBulletStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RoadBruteForceStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RoadBulletStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderrEnabled(false);
    return Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        if (auto ratio = times.Ratio("BM_GridBulletStep/repeats:5_median", "BM_GridBruteForceStep/repeats:5_median"))
            std::printf("bullet_step / brute_force_step, grid of 300 movers x 300 boxes: %.2fx\n", *ratio);
        if (auto ratio = times.Ratio("BM_RoadBulletStep/repeats:5_median", "BM_RoadBruteForceStep/repeats:5_median"))
            std::printf("bullet_step / brute_force_step, 1 km road of 1,000 boxes, 50 movers: %.2fx\n", *ratio);
    });
}
