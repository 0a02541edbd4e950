// A steady-state headless frame with 64 bullets in flight from the game's own pools: every frame
// the bullets that ended are fired again, half of the lanes end at a monster's trigger (damage,
// blood, back to the pool) and the rest fly their range and explode. Measured against a plain loop
// that moves 64 points the same way in the same run.
#include "bench/common/SameRunTimes.h"
#include "bench/game/run/support/BulletLanes.h"
#include "bench/game/run/support/FrameAllocations.h"
#include "bench/game/run/support/PlainPoints.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Engine;
using Bench::BulletLanes;

namespace {

// Stands in for a monster's controller: it takes the hits of the bullets in flight.
class Monster : public Behaviour<Monster> {
public:
    float Health = 0.0f;
    void OnTriggerEnter(Collider& other) override { BulletLanes::TakeHit(other, GetTransform().Position(), Health); }
};

void BM_PlainPoints(benchmark::State& state) { Bench::MovePlainPoints(state); }

void BM_BulletsFrame(benchmark::State& state) {
    Runtime runtime;
    runtime.SetFrameDelta(BulletLanes::FrameDelta);
    GameObject* root = GameObject::Create("Main");
    BulletLanes lanes(root->GetTransform());
    for (int lane = 0; lane < BulletLanes::Lanes; ++lane) {
        if (!BulletLanes::HasTarget(lane)) continue;
        GameObject* monster = GameObject::Create("Monster");
        monster->GetTransform().SetPosition(BulletLanes::LaneStart(lane) + Vector3(0.0f, 0.0f, BulletLanes::TargetZ));
        monster->AddComponent<BoxCollider>()->SetTrigger(true);
        monster->AddComponent<Monster>();
    }
    lanes.FireFirstVolley();
    // Warm-up: long enough for every lane to have ended and been fired again a few times.
    for (int frame = 0; frame < 600; ++frame) {
        runtime.RunFrame();
        lanes.Refill();
    }
    const int warmObjects = lanes.PooledObjects();
    const int64_t warmFired = lanes.Fired();
    Support::AllocationScope allocations;
    for (auto _ : state) {
        runtime.RunFrame();
        lanes.Refill();
    }
    Bench::ReportAllocationsPerFrame(state, allocations);
    const double frames = static_cast<double>(state.iterations());
    state.counters["fired_per_frame"] = static_cast<double>(lanes.Fired() - warmFired) / frames;
    state.counters["in_flight"] = static_cast<double>(lanes.InFlight());
    state.counters["bullets_kept"] = static_cast<double>(lanes.BulletsKept());
    state.counters["explosions_kept"] = static_cast<double>(lanes.ExplosionsKept());
    state.counters["blood_kept"] = static_cast<double>(lanes.BloodKept());
    // Pooled objects made (or destroyed) after the warm-up: 0 when the pools hold the steady fire.
    state.counters["pool_objects_changed"] = static_cast<double>(lanes.PooledObjects() - warmObjects);
    runtime.Shutdown();
}

BENCHMARK(BM_PlainPoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletsFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    Log::SetStderrEnabled(false);
    return Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        if (auto us = times.Time("BM_BulletsFrame"))
            std::printf("bullets_frame: %.1f us, %.3f of a 1/60 s frame\n", *us, *us / (1e6 / 60.0));
        if (auto ratio = times.Ratio("BM_BulletsFrame", "BM_PlainPoints"))
            std::printf("bullets_frame / plain_points: %.1fx\n", *ratio);
    });
}
