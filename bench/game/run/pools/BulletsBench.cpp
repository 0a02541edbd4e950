// A steady-state headless frame with 64 bullets in flight from the game's own pools: every frame
// the bullets that ended are fired again, half of the lanes end at a monster's trigger (damage,
// blood, back to the pool) and the rest fly their range and explode. Measured against a plain loop
// that moves 64 points the same way in the same run.
#include "bench/common/SameRunTimes.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/content/bullets/BulletContent.h"
#include "game/run/pools/Bullet.h"
#include "game/run/pools/BulletPool.h"
#include "game/run/pools/ParticlePool.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>

using namespace Engine;
using Game::Bullet;

namespace {

constexpr int Bullets = 64;
constexpr int Lanes = 8;
constexpr float FrameDelta = 1.0f / 60.0f;
// Two seconds of flight: about half a bullet ends each frame, the rate a running battle keeps up.
constexpr float Speed = 7.0f;
constexpr float Range = 14.0f;
constexpr float MonsterZ = 11.0f;

bool HasMonster(int lane) { return lane % 2 == 0; }
Vector3 LaneStart(int lane) { return {static_cast<float>(lane) * 2.0f - 7.0f, 1.0f, 0.0f}; }
// The first volley is spread along and across the lanes, so that the bullets end one after another.
// A monster's lane is as long as the way to the monster.
float FirstOffset(int slot) {
    const int lane = slot % Lanes;
    const float length = HasMonster(lane) ? MonsterZ : Range;
    const float step = static_cast<float>(slot / Lanes) + static_cast<float>(lane) / static_cast<float>(Lanes);
    return length * step / static_cast<float>(Bullets / Lanes);
}

// Stands in for a monster's controller: a bullet still in flight deals its damage, plays its hit
// sound, leaves blood and goes back to the pool.
class Monster : public Behaviour<Monster> {
public:
    float Health = 0.0f;
    void OnTriggerEnter(Collider& other) override {
        Bullet* bullet = other.GetComponent<Bullet>();
        if (!bullet || !bullet->IsInFlight()) return;
        Health -= bullet->Damage();
        bullet->PlayDamageSfx();
        if (ParticleSystem* blood = Game::BloodPool::Instance()->Pool().Get())
            blood->GetTransform().SetPosition(GetTransform().Position());
        bullet->Release();
    }
};

Bullet* Fire(int slot, float offset) {
    Bullet* bullet = Game::BulletPool::Instance()->Pool().Get();
    bullet->AllyBullet();
    const int lane = slot % Lanes;
    bullet->Setup(1.0f, Range - offset, LaneStart(lane) + Vector3(0.0f, 0.0f, offset), Vector3(0.0f, 0.0f, 1.0f), Speed);
    return bullet;
}

void BM_PlainPoints(benchmark::State& state) {
    std::array<Vector3, Bullets> start{}, position{};
    std::array<float, Bullets> range{};
    for (int slot = 0; slot < Bullets; ++slot) {
        start[slot] = LaneStart(slot % Lanes) + Vector3(0.0f, 0.0f, FirstOffset(slot));
        position[slot] = start[slot];
        range[slot] = Range - FirstOffset(slot);
    }
    const Vector3 direction(0.0f, 0.0f, 1.0f);
    int64_t ended = 0;
    for (auto _ : state) {
        for (int slot = 0; slot < Bullets; ++slot) {
            position[slot] += direction * (Speed * FrameDelta);
            const Vector3 travelled = position[slot] - start[slot];
            if (std::sqrt(glm::dot(travelled, travelled)) >= range[slot]) {
                start[slot] = LaneStart(slot % Lanes);
                position[slot] = start[slot];
                range[slot] = Range;
                ++ended;
            }
        }
        benchmark::DoNotOptimize(position.data());
        benchmark::ClobberMemory();
    }
    state.counters["ended_per_frame"] = static_cast<double>(ended) / static_cast<double>(state.iterations());
}

void BM_BulletsFrame(benchmark::State& state) {
    Runtime runtime;
    runtime.SetFrameDelta(FrameDelta);
    GameObject* root = GameObject::Create("Main");
    Game::BulletContent::BuildPools(root->GetTransform());
    for (int lane = 0; lane < Lanes; ++lane) {
        if (!HasMonster(lane)) continue;
        GameObject* monster = GameObject::Create("Monster");
        monster->GetTransform().SetPosition(LaneStart(lane) + Vector3(0.0f, 0.0f, MonsterZ));
        monster->AddComponent<BoxCollider>()->SetTrigger(true);
        monster->AddComponent<Monster>();
    }

    std::array<Bullet*, Bullets> slots{};
    for (int slot = 0; slot < Bullets; ++slot) slots[slot] = Fire(slot, FirstOffset(slot));
    int64_t fired = 0;
    std::array<bool, Bullets> ended{};
    // Every ended slot is found before any is fired again: a new shot may reuse the bullet of a
    // slot further on.
    auto refill = [&] {
        for (int slot = 0; slot < Bullets; ++slot) ended[slot] = !slots[slot]->IsInFlight();
        for (int slot = 0; slot < Bullets; ++slot) {
            if (!ended[slot]) continue;
            slots[slot] = Fire(slot, 0.0f);
            ++fired;
        }
    };
    // Warm-up: long enough for every lane to have ended and been fired again a few times.
    for (int frame = 0; frame < 600; ++frame) {
        runtime.RunFrame();
        refill();
    }
    auto& bulletPool = Game::BulletPool::Instance()->Pool();
    auto& explosionPool = Game::ExplosionPool::Instance()->Pool();
    auto& bloodPool = Game::BloodPool::Instance()->Pool();
    const int warmObjects = bulletPool.CountAll() + explosionPool.CountAll() + bloodPool.CountAll();
    const int64_t warmFired = fired;
    // TODO(allocations): report heap allocations per frame with the shared allocation counter
    // (tests/support, Support::AllocationScope) once it is on this branch.
    for (auto _ : state) {
        runtime.RunFrame();
        refill();
    }
    const int objects = bulletPool.CountAll() + explosionPool.CountAll() + bloodPool.CountAll();
    const double frames = static_cast<double>(state.iterations());
    state.counters["fired_per_frame"] = static_cast<double>(fired - warmFired) / frames;
    state.counters["in_flight"] = static_cast<double>(bulletPool.CountActive());
    state.counters["bullets_kept"] = static_cast<double>(bulletPool.CountAll());
    state.counters["explosions_kept"] = static_cast<double>(explosionPool.CountAll());
    state.counters["blood_kept"] = static_cast<double>(bloodPool.CountAll());
    // Pooled objects made (or destroyed) after the warm-up: 0 when the pools hold the steady fire.
    state.counters["pool_objects_changed"] = static_cast<double>(objects - warmObjects);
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
