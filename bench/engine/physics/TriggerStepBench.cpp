// One fixed physics step with 300 moving kinematic triggers (bullets) among 300 static trigger
// boxes (gates and pickups), callbacks included, against a brute-force step that tests every
// pair and diffs the touching pairs the same way.
#include "engine/app/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

using namespace Engine;

namespace {

constexpr int Movers = 300;
constexpr int Statics = 300;
constexpr float Step = 1.0f / 60.0f;
constexpr float TrackLength = 90.0f;
constexpr float Advance = 0.4f; // a bullet at 25 units per second
constexpr float Radius = 0.2f;

// Static boxes: 10 lanes x 30 rows, one unit cubes 3 apart. Movers: 300 bullets in 10 lanes.
Vector3 StaticPosition(int i) { return {static_cast<float>(i % 10) * 3.0f - 13.5f, 0.5f, static_cast<float>(i / 10) * 3.0f}; }
Vector3 MoverPosition(int i, int step) {
    float z = std::fmod(static_cast<float>(i / 10) * 3.1f + Advance * static_cast<float>(step), TrackLength);
    return {static_cast<float>(i % 10) * 3.0f - 13.5f + 0.3f, 0.5f, z};
}

int64_t g_enters = 0;

class Counter : public Behaviour<Counter> {
public:
    void OnTriggerEnter(Collider&) override { ++g_enters; }
};

double BruteForceNanos = 0.0;

void BM_TriggerStepBruteForce(benchmark::State& state) {
    std::vector<Vector3> boxes, movers(Movers);
    for (int i = 0; i < Statics; ++i) boxes.push_back(StaticPosition(i));
    ContactTracker tracker;
    std::vector<ColliderPair> touching;
    int64_t enters = 0;
    int step = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ++step;
        for (int i = 0; i < Movers; ++i) movers[static_cast<size_t>(i)] = MoverPosition(i, step);
        touching.clear();
        for (int m = 0; m < Movers; ++m) {
            const Vector3& p = movers[static_cast<size_t>(m)];
            for (int b = 0; b < Statics; ++b) {
                Vector3 d = glm::abs(p - boxes[static_cast<size_t>(b)]) - Vector3(0.5f);
                Vector3 outside = glm::max(d, Vector3(0.0f));
                if (glm::dot(outside, outside) <= Radius * Radius)
                    touching.push_back({static_cast<PhysicsId>(b + 1), static_cast<PhysicsId>(Statics + m + 1)});
            }
        }
        enters += static_cast<int64_t>(tracker.Update(touching).Entered.size());
        benchmark::DoNotOptimize(enters);
    }
    BruteForceNanos = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    state.counters["enters_per_step"] = static_cast<double>(enters) / static_cast<double>(state.iterations());
}

void BM_TriggerStepBullet(benchmark::State& state) {
    Runtime runtime;
    Physics::SetAutoSimulation(false);
    for (int i = 0; i < Statics; ++i) {
        GameObject* go = GameObject::Create("gate");
        go->GetTransform().SetPosition(StaticPosition(i));
        go->AddComponent<BoxCollider>()->SetTrigger(true);
        go->AddComponent<Counter>();
    }
    std::vector<Transform*> movers;
    for (int i = 0; i < Movers; ++i) {
        GameObject* go = GameObject::Create("bullet");
        go->GetTransform().SetPosition(MoverPosition(i, 0));
        go->AddComponent<Rigidbody>()->SetKinematic(true);
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetRadius(Radius);
        sphere->SetTrigger(true);
        movers.push_back(&go->GetTransform());
    }
    g_enters = 0;
    int step = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ++step;
        for (int i = 0; i < Movers; ++i) movers[static_cast<size_t>(i)]->SetPosition(MoverPosition(i, step));
        Physics::Simulate(Step);
    }
    double nanos = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                   static_cast<double>(state.iterations());
    state.counters["enters_per_step"] = static_cast<double>(g_enters) / static_cast<double>(state.iterations());
    if (BruteForceNanos > 0.0 && nanos > 0.0) state.counters["x_vs_brute_force"] = BruteForceNanos / nanos;
}

// The baseline runs first so that the ratio is measured against it. The counters sit on the
// boxes: both sides count one enter per pair that starts touching.
BENCHMARK(BM_TriggerStepBruteForce)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerStepBullet)->Unit(benchmark::kMicrosecond);

} // namespace
