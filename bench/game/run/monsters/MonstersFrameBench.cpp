// A steady-state headless frame of a battle: 20 monsters built by the game's monsters factory
// from the game's content (ten of the squad running, ten of the enemy team standing, each of
// them playing its clips through its animation table), and 64 bullets in flight from the game's
// pools, fired again as they end: half of the lanes end at an enemy (damage, blood, back to the
// pool, a Damage clip), the rest fly their range and explode. Under a camera, so the render
// system gathers every rig each frame. Measured against a plain loop that moves 64 points the
// same way in the same run; allocations are counted over the measured frames.
// A second variant plays each hit as the view's two-clip sequence (a frame routine), as the
// squad's and the bad team's controllers will. The level spawn from warm pools is in
// LevelPoolsBench.cpp (same program).
#include "bench/common/SameRunTimes.h"
#include "bench/game/run/monsters/MonsterBenchScene.h"
#include "bench/game/run/support/BulletLanes.h"
#include "bench/game/run/support/FrameAllocations.h"
#include "bench/game/run/support/PlainPoints.h"
#include "engine/animation/ClipState.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/time/Time.h"
#include "game/run/monsters/MonsterView.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace Engine;
using Bench::BulletLanes;
using Game::AnimationTrigger;

namespace {

constexpr int SquadMonsters = 10;
constexpr int EnemyMonsters = 10;
constexpr int WarmUpFrames = 600;
// An enemy not in a lane attacks every this many frames (each one at its own phase).
constexpr int AttackEvery = 50;

// Stands in for a monster's controller (the controllers come with the squad and the bad team):
// it keeps its resting clip (Running in the squad, Idle in the enemy team) and plays a one-off
// clip over it, Damage when a bullet in flight hits it, Attack now and then, going back to the
// resting clip when that clip's time is up, as the controllers' two-clip sequences do. The
// squad sways from side to side as it runs.
class MonsterActor : public Behaviour<MonsterActor> {
public:
    Game::MonsterView* View = nullptr;
    AnimationTrigger Rest = AnimationTrigger::Idle;
    int AttackPhase = -1; // -1: never attacks
    bool Sways = false;
    Vector3 Place{0.0f};
    float Health = 1.0e9f;
    int64_t Hits = 0;
    int64_t Plays = 0;

    void Begin() {
        View->Triggered.AddListener(this, &MonsterActor::OnTriggered);
        View->PlayAnimationImmediately(Rest);
    }

    // How a hit plays Damage: over the resting clip here (the one-off's time counted in Update),
    // or as the controllers of the squad and the bad team will, with the view's two-clip
    // sequence (Damage, then the resting clip) as a frame routine on this host, a new hit
    // replacing the sequence still running.
    bool HitSequences = false;

    void OnTriggered(Collider* other) {
        if (!other || !BulletLanes::TakeHit(*other, GetTransform().Position(), Health)) return;
        ++Hits;
        if (!HitSequences) {
            PlayOnce(AnimationTrigger::Damage);
            return;
        }
        if (_hitSequence.IsRunning()) StopCoroutine(_hitSequence);
        _oneOffLeft = 0.0f;
        Plays += 2;
        _hitSequence = StartCoroutine(View->PlayAnimationSequence(AnimationTrigger::Damage, Rest));
    }

    void Update() override {
        ++_frame;
        if (_oneOffLeft > 0.0f) {
            _oneOffLeft -= Time::DeltaTime();
            if (_oneOffLeft <= 0.0f) Play(Rest);
        } else if (AttackPhase >= 0 && _frame % AttackEvery == AttackPhase) {
            PlayOnce(AnimationTrigger::Attack);
        }
        if (Sways) View->SetPosition(Place + Vector3(0.4f * std::sin(0.05f * static_cast<float>(_frame) + Place.x), 0.0f, 0.0f));
    }

private:
    ClipState& Play(AnimationTrigger trigger) {
        ++Plays;
        return View->PlayAnimation(trigger);
    }
    void PlayOnce(AnimationTrigger trigger) {
        ClipState& state = Play(trigger);
        _oneOffLeft = state.Length() / std::max(std::fabs(state.Speed), 0.1f);
    }

    int64_t _frame = 0;
    float _oneOffLeft = 0.0f;
    RoutineHandle _hitSequence;
};

MonsterActor& Spawn(Game::MonstersFactory& factory, Game::MonsterType type, Game::MonsterCategory category,
                    Game::MonsterSize size, const Vector3& place, float yaw) {
    Game::MonsterDataPtr data = factory.CreateMonsterData(type, category);
    auto* view = dynamic_cast<Game::MonsterView*>(data->View());
    view->ResetView();
    view->SetSize(size);
    view->SetPosition(place);
    view->SetRotation(yaw);
    auto* actor = view->GetGameObject().AddComponent<MonsterActor>();
    actor->View = view;
    actor->Place = place;
    return *actor;
}

void BuildCameraAndLight() {
    Screen::SetSize(540, 960);
    RenderSystem::Current();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    // Where the game's camera stands at the start of the road.
    camera->GetTransform().SetPosition({0.0f, 9.0f, -12.0f});
    camera->GetTransform().SetEulerAngles({28.0f, 0.0f, 0.0f});
    camera->AddComponent<Camera>()->FieldOfView = 60.0f;
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Light>();
}

void BM_PlainPoints(benchmark::State& state) { Bench::MovePlainPoints(state); }

void MonstersFrame(benchmark::State& state, bool hitSequences) {
    Runtime runtime;
    runtime.SetFrameDelta(BulletLanes::FrameDelta);
    Bench::MonsterBenchScene scene(runtime, SquadMonsters + EnemyMonsters);
    BuildCameraAndLight();
    BulletLanes lanes(scene.Root().GetTransform());

    const auto& types = scene.Types();
    std::vector<MonsterActor*> actors;
    constexpr Game::MonsterSize sizes[] = {Game::MonsterSize::Small, Game::MonsterSize::Medium, Game::MonsterSize::Large};
    // The enemy team: one at the end of each target lane (lanes 0, 2, 4, 6), the rest in a row
    // behind the bullets' range.
    for (int i = 0; i < EnemyMonsters; ++i) {
        const int lane = 2 * i;
        const bool inLane = lane < BulletLanes::Lanes && BulletLanes::HasTarget(lane);
        const Vector3 place = inLane ? BulletLanes::TargetPosition(lane)
                                     : Vector3(-7.5f + 2.5f * static_cast<float>(i - BulletLanes::Lanes / 2), 0.0f,
                                               BulletLanes::Range + 4.0f);
        MonsterActor& actor = Spawn(scene.Factory(), types[SquadMonsters + i], Game::MonsterCategory::Bad, sizes[i % 3],
                                    place, 180.0f);
        actor.Rest = AnimationTrigger::Idle;
        if (!inLane) actor.AttackPhase = (i * 7) % AttackEvery;
        actors.push_back(&actor);
    }
    // The squad: a running row behind the start of the lanes.
    for (int i = 0; i < SquadMonsters; ++i) {
        const Vector3 place(-9.0f + 2.0f * static_cast<float>(i), 0.0f, -3.0f);
        MonsterActor& actor = Spawn(scene.Factory(), types[i], Game::MonsterCategory::Good, sizes[i % 3], place, 0.0f);
        actor.Rest = AnimationTrigger::Running;
        actor.Sways = true;
        actors.push_back(&actor);
    }
    for (MonsterActor* actor : actors) {
        actor->HitSequences = hitSequences;
        actor->Begin();
    }
    lanes.FireFirstVolley();

    for (int frame = 0; frame < WarmUpFrames; ++frame) {
        runtime.RunFrame();
        lanes.Refill();
    }
    auto total = [&](int64_t MonsterActor::*field) {
        int64_t sum = 0;
        for (MonsterActor* actor : actors) sum += actor->*field;
        return sum;
    };
    const int warmPooled = lanes.PooledObjects();
    const size_t warmMonsterObjects = scene.MonsterObjects();
    const int64_t warmFired = lanes.Fired();
    const int64_t warmHits = total(&MonsterActor::Hits);
    const int64_t warmPlays = total(&MonsterActor::Plays);

    Support::AllocationScope allocations;
    for (auto _ : state) {
        runtime.RunFrame();
        lanes.Refill();
    }
    Bench::ReportAllocationsPerFrame(state, allocations);

    const double frames = static_cast<double>(state.iterations());
    state.counters["monsters"] = static_cast<double>(actors.size());
    state.counters["in_flight"] = static_cast<double>(lanes.InFlight());
    state.counters["fired_per_frame"] = static_cast<double>(lanes.Fired() - warmFired) / frames;
    state.counters["hits_per_frame"] = static_cast<double>(total(&MonsterActor::Hits) - warmHits) / frames;
    state.counters["clip_plays_per_frame"] = static_cast<double>(total(&MonsterActor::Plays) - warmPlays) / frames;
    // Objects made (or destroyed) after the warm-up, in the pools and under the monsters' roots.
    state.counters["pool_objects_changed"] = static_cast<double>(lanes.PooledObjects() - warmPooled);
    state.counters["monster_objects_changed"] =
        static_cast<double>(static_cast<int64_t>(scene.MonsterObjects()) - static_cast<int64_t>(warmMonsterObjects));
    runtime.Shutdown();
}

void BM_MonstersFrame(benchmark::State& state) { MonstersFrame(state, false); }
void BM_MonstersFrameHitSequences(benchmark::State& state) { MonstersFrame(state, true); }

BENCHMARK(BM_PlainPoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonstersFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonstersFrameHitSequences)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    Log::SetStderrEnabled(false);
    return Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        if (auto us = times.Time("BM_MonstersFrame"))
            std::printf("monsters_frame: %.1f us, %.3f of a 1/60 s frame\n", *us, *us / (1e6 / 60.0));
        if (auto ratio = times.Ratio("BM_MonstersFrame", "BM_PlainPoints"))
            std::printf("monsters_frame / plain_points: %.1fx\n", *ratio);
        if (auto ratio = times.Ratio("BM_MonstersFrameHitSequences", "BM_PlainPoints"))
            std::printf("monsters_frame_hit_sequences / plain_points: %.1fx\n", *ratio);
        if (auto us = times.Time("BM_LevelSpawnAndClear"))
            std::printf("level_spawn_and_clear: %.1f us a level (12 monsters from warm pools, two frames)\n", *us);
    });
}
