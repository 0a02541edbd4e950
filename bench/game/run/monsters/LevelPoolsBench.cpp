// A level's monsters spawned from warm controller pools and cleared again, level after level: the
// squad's and the enemy team's pools (MonsterControllersPool over a stand-in controller, the real
// monsters factory and content). The counters show what the pools keep and that no scene object
// is made after the first level.
#include "bench/game/run/monsters/MonsterBenchScene.h"
#include "engine/app/Runtime.h"
#include "framework/context/ContextBase.h"
#include "game/run/monsters/MonsterControllersPool.h"
#include "game/run/monsters/MonsterView.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace LevelPoolsBench {

// What the pool needs of a monster controller (its monster first, its type), and what a level
// does with the monster when it spawns it and when the pool puts it away.
class StandInController : public Corvane::Essence::Controller {
public:
    explicit StandInController(std::shared_ptr<Game::MonsterData> data)
        : Data(std::move(data)), Type(Data->Type), View(dynamic_cast<Game::MonsterView*>(Data->View())) {}
    std::shared_ptr<Game::MonsterData> Data;
    Game::MonsterType Type;
    Game::MonsterView* View;

    void Spawn(Game::MonsterSize size, const Engine::Vector3& place) {
        View->ResetView();
        View->SetSize(size);
        View->SetPosition(place);
        View->PlayAnimationImmediately(Game::AnimationTrigger::Idle);
    }

protected:
    void OnDisabled() override { View->GetGameObject().SetActive(false); }
};
REFLECT_TYPE(StandInController, Corvane::Essence::Controller);

class LevelContext : public Engine::Behaviour<LevelContext, Corvane::Essence::ContextBase> {
public:
    LevelContext() { _isAutoInitialize = false; }
    LevelContext(const LevelContext&) = delete;
    Corvane::Essence::Controller& Root() { return RootController(); }

protected:
    void InstallBindings() override { Bind<StandInController>().AsMultiply(); }
};
REFLECT_TYPE(LevelContext, Corvane::Essence::ContextBase);

} // namespace LevelPoolsBench

namespace {

using LevelPoolsBench::StandInController;
using Pool = Game::MonsterControllersPool<StandInController>;

// A level's teams: the squad's six places and the enemy team's six, one type twice in each.
constexpr int TeamSize = 6;

void BM_LevelSpawnAndClear(benchmark::State& state) {
    Engine::Runtime runtime;
    Bench::MonsterBenchScene scene(runtime, 2 * (TeamSize - 1));
    auto* context = Engine::GameObject::Create("Context", &scene.Root().GetTransform())->AddComponent<LevelPoolsBench::LevelContext>();
    context->Initialize();
    auto good = std::make_shared<Pool>(scene.Factory(), Game::MonsterCategory::Good);
    auto bad = std::make_shared<Pool>(scene.Factory(), Game::MonsterCategory::Bad);
    context->Root().AddController(good);
    context->Root().AddController(bad);

    const auto& types = scene.Types();
    std::vector<Game::MonsterType> squad, enemies;
    for (int i = 0; i < TeamSize; ++i) {
        squad.push_back(types[i % (TeamSize - 1)]);
        enemies.push_back(types[TeamSize - 1 + i % (TeamSize - 1)]);
    }
    constexpr Game::MonsterSize sizes[] = {Game::MonsterSize::Small, Game::MonsterSize::Medium, Game::MonsterSize::Large};
    int64_t levels = 0;
    auto playLevel = [&] {
        for (int i = 0; i < TeamSize; ++i) {
            const auto size = sizes[(i + levels) % 3];
            good->GetController(squad[i])->Spawn(size, Engine::Vector3(-5.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f));
            bad->GetController(enemies[i])->Spawn(size, Engine::Vector3(-5.0f + 2.0f * static_cast<float>(i), 0.0f, 20.0f));
        }
        runtime.RunFrame();
        good->Clear();
        bad->Clear();
        runtime.RunFrame();
        ++levels;
    };

    const size_t objectsBefore = scene.MonsterObjects();
    playLevel();
    const size_t objectsFirstLevel = scene.MonsterObjects();
    const size_t controllersFirstLevel = good->Free().size() + bad->Free().size();
    // Warm-up: a few more levels, so every list has reached its size.
    for (int level = 0; level < 3; ++level) playLevel();

    Support::AllocationScope allocations;
    for (auto _ : state) playLevel();
    const double measured = static_cast<double>(state.iterations());
    state.counters["allocs_per_level"] = static_cast<double>(allocations.Allocations()) / measured;
    state.counters["monsters_per_level"] = 2.0 * TeamSize;
    state.counters["controllers_first_level"] = static_cast<double>(controllersFirstLevel);
    state.counters["controllers_kept"] = static_cast<double>(good->Free().size() + bad->Free().size());
    state.counters["objects_first_level"] = static_cast<double>(objectsFirstLevel - objectsBefore);
    // Scene objects made under the monsters' roots after the first level: 0 when the pools serve
    // every later level.
    state.counters["objects_made_later"] =
        static_cast<double>(static_cast<int64_t>(scene.MonsterObjects()) - static_cast<int64_t>(objectsFirstLevel));
    runtime.Shutdown();
}

BENCHMARK(BM_LevelSpawnAndClear)->Unit(benchmark::kMicrosecond);

} // namespace
