// A steady-state headless frame of the run with the game's own squad: the monsters built by the
// game's monsters factory from the game's content, spawned, freed and run in formation by the real
// monsters controller and monster controllers, and the hero's gun and every squad gun firing through
// the real shooting controller and the game's bullet pool, under a camera. The hero stands in as a
// point running 0.15 a fixed step along a straight road. Squads of 1, 3 and 10 are measured against
// the same road with the hero alone in the same run; allocations are counted over the measured frames.
#include "bench/common/SameRunTimes.h"
#include "bench/game/run/monsters/MonsterBenchScene.h"
#include "bench/game/run/support/BulletLanes.h"
#include "bench/game/run/support/FrameAllocations.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/spline/SplineComponent.h"
#include "framework/context/ContextBase.h"
#include "game/run/guns/GunView.h"
#include "game/run/hero/HeroView.h"
#include "game/run/monsters/controllers/MonstersController.h"
#include "game/run/pools/BulletPool.h"
#include "game/run/shooting/MonsterShootingController.h"
#include "game/shell/events/EventCatalogue.h"
#include "game/shell/settings/SettingsContainer.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

using namespace Engine;

namespace {

// At 1/60 s a frame this is ten seconds of play, run before anything is counted so that the bullet
// pool and the other containers can grow to their steady size first.
constexpr int WarmUpFrames = 600;
// At 0.15 a fixed step the hero needs about 6.7 million steps to reach the end.
constexpr float RoadLength = 1.0e6f;

// Binds what SquadFrame has prepared to the game's real controllers. Auto-initialize is switched
// off because InstallBindings reads the fields below and dereferences Hero: Monsters, Shoot,
// Factory and Hero must be set before Initialize() is called. Model and Road are made with the
// context itself.
class SquadContext : public Behaviour<SquadContext, Corvane::Essence::ContextBase> {
public:
    SquadContext() { _isAutoInitialize = false; }
    SquadContext(const SquadContext&) = delete;

    std::shared_ptr<Game::GameModel> Model = std::make_shared<Game::GameModel>();
    std::shared_ptr<Game::MonstersSettings> Monsters;
    std::shared_ptr<Game::ShootSettings> Shoot;
    std::shared_ptr<Game::RoadService> Road = std::make_shared<Game::RoadService>();
    std::shared_ptr<Game::MonstersFactory> Factory;
    Game::HeroView* Hero = nullptr;

    // Looks only at the direct children of the root controller and returns the first whose dynamic
    // type fits, or null. Where several controllers share a type, the later ones are not reachable
    // this way. The pointer is borrowed from the child that owns it.
    template <class T>
    T* Find() const {
        for (const auto& child : RootController().Children())
            if (auto* found = dynamic_cast<T*>(child.get())) return found;
        return nullptr;
    }

protected:
    void InstallBindings() override {
        BindInstance<Game::GameModel>(Model);
        BindInstance<Game::MonstersSettings>(Monsters);
        BindInstance<Game::ShootSettings>(Shoot);
        BindInstance<Game::RoadService>(Road);
        BindInstance<Game::MonstersFactory>(Factory);
        BindInstance<Game::HeroView>(*Hero);
        BindController<Game::MonsterGoodController>().AsMultiply();
        BindController<Game::MonsterBadController>().AsMultiply();
        BindController<Game::MonstersController>();
        BindController<Game::MonsterShootingController>();
    }
};

// The hero as the squad sees him: his distance and offset in the model, his body on the road.
class HeroRun : public Behaviour<HeroRun> {
public:
    // Both pointers are borrowed from the context's shared pointers and are used unchecked in
    // FixedUpdate, so they have to be set before the first frame runs.
    Game::GameModel* Model = nullptr;
    Game::RoadService* Road = nullptr;
    int Step = 0;

    // The model is advanced first and the body is then placed from the same values, so controllers
    // reading the model and objects following the transform agree. The offset swings between -1.5
    // and 1.5, one full weave taking about 314 steps (2 pi / 0.02), which keeps the squad steering
    // sideways while it runs.
    void FixedUpdate() override {
        Model->HeroDistance += 0.15f;
        Model->HeroOffsetX = 1.5f * std::sin(0.02f * static_cast<float>(++Step));
        Road->Travel(GetTransform(), Model->HeroDistance, Vector2(Model->HeroOffsetX, 0.0f));
    }
};

void BuildCameraAndLight(Transform& follow) {
    Screen::SetSize(540, 960);
    RenderSystem::Current();
    // The camera is a child of the followed transform, so its offset of 9 up and 12 back holds
    // while the hero runs; the light has no parent and stays where it is.
    GameObject* camera = GameObject::Create("Main Camera", &follow);
    camera->SetTag("MainCamera");
    camera->GetTransform().SetLocalPosition({0.0f, 9.0f, -12.0f});
    camera->GetTransform().SetLocalEulerAngles({28.0f, 0.0f, 0.0f});
    camera->AddComponent<Camera>()->FieldOfView = 60.0f;
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Light>();
}

// The benchmark argument is the squad size. Size 0 builds the same road, hero, gun and context but
// spawns no monster, which makes it the baseline for the other sizes.
void SquadFrame(benchmark::State& state) {
    const int squadSize = static_cast<int>(state.range(0));
    Runtime runtime;
    runtime.SetFrameDelta(1.0 / 60.0);
    // The scene is asked for at least one monster design even on the empty road. For larger squads
    // it gets the full size, because the spawn loop below indexes Types() up to squadSize - 1.
    Bench::MonsterBenchScene scene(runtime, static_cast<size_t>(std::max(squadSize, 1)));
    Bench::BulletLanes pools(scene.Root().GetTransform()); // the game's pools; no lane is fired

    auto* settings = scene.Root().GetComponent<Game::SettingsContainer>();
    GameObject* levelObject = GameObject::Create("Level");
    auto* level = levelObject->AddComponent<Game::LevelView>();
    std::vector<SplinePoint> points{SplinePoint(Vector3(0.0f)), SplinePoint(Vector3(0.0f, 0.0f, RoadLength))};
    auto* road = GameObject::Create("Road")->AddComponent<SplineComponent>(Spline(SplineType::Linear, 2, points));
    auto* bad = GameObject::Create("MonstersBad")->AddComponent<Game::MonstersBadView>();

    GameObject* hero = GameObject::Create("Hero");
    auto* heroView = hero->AddComponent<Game::HeroView>();
    GameObject* gunObject = GameObject::Create("Gun", &hero->GetTransform());
    gunObject->GetTransform().SetLocalPosition({0.3f, 1.0f, 0.4f});
    auto* heroGun = gunObject->AddComponent<Game::GunView>();
    heroGun->_isCharacterGun = true;
    heroGun->_projectileOrigin = Handle<Transform>(&gunObject->GetTransform());
    BuildCameraAndLight(hero->GetTransform());

    GameObject* contextObject = GameObject::Create("Context");
    auto* context = contextObject->AddComponent<SquadContext>();
    context->Monsters = settings->Get<Game::MonstersSettings>();
    context->Shoot = settings->Get<Game::ShootSettings>();
    context->Road->SetSpline(*road);
    auto projectiles = settings->Get<Game::ProjectilesSettings>();
    auto orbs = settings->Get<Game::OrbsSettings>();
    context->Factory = std::make_shared<Game::MonstersFactory>(*level, *bad, context->Monsters, projectiles, orbs);
    context->Hero = heroView;
    context->Initialize();
    // Added after Initialize() and given its pointers before the first RunFrame(), since its fixed
    // step dereferences them.
    auto* run = hero->AddComponent<HeroRun>();
    run->Model = context->Model.get();
    run->Road = context->Road.get();
    // The only arena lies at the far end of the road, so the measured frames show the squad on the
    // run and not in an arena.
    context->Model->ActiveArenasData = {Game::ArenaTransformData(Vector3(0.0f, 0.0f, RoadLength), IdentityRotation())};
    runtime.RunFrame(); // the guns start

    using namespace Game::Events;
    context->DispatchEvent(LevelEvents::Loaded);
    heroGun->ShootRate = context->Shoot->GetRate(Game::GunSize::Medium);
    heroGun->ShootDamage = context->Shoot->GetDamage(Game::GunSize::Medium);
    // The squad: one monster per design, each freed from its gate a little ahead of the hero.
    const auto& types = scene.Types();
    for (int i = 0; i < squadSize; ++i) {
        // Monster i takes design i and stands at z = 8 + i, so a squad of three starts at 8, 9 and
        // 10.
        context->DispatchEvent(MonsterEvents::SpawnGoodMonster,
                               Game::MonsterSpawnData(types[static_cast<size_t>(i)], Game::MonsterSize::Large,
                                                      Vector3(0.0f, 0.0f, 8.0f + static_cast<float>(i)), 1));
    }
    // The result is used without a null check: the controller has to be a direct child of the root
    // controller by now. The monsters are freed after all are spawned and before the level starts.
    auto* squad = context->Find<Game::MonstersController>();
    for (const auto& monster : squad->GoodMonstersPool().InUse()) monster->OnGateBulletTriggered();
    context->DispatchEvent(LevelEvents::Started);
    auto* shooting = context->Find<Game::MonsterShootingController>();

    for (int frame = 0; frame < WarmUpFrames; ++frame) runtime.RunFrame();
    Game::BulletPool* bullets = Game::BulletPool::Instance();
    // Remembered so that the counter below shows growth only: 0 means the measured shots all
    // reused bullets the warm-up had made.
    const int warmBullets = bullets->Pool().CountAll();
    Support::AllocationScope allocations;
    for (auto _ : state) runtime.RunFrame();
    // Called straight after the loop, before the counters below and the shutdown can add
    // allocations of their own.
    Bench::ReportAllocationsPerFrame(state, allocations);
    state.counters["squad"] = static_cast<double>(context->Model->SquadMonsters.size());
    state.counters["guns"] = static_cast<double>(shooting->Guns().size());
    state.counters["bullets_in_flight"] = static_cast<double>(bullets->Pool().CountActive());
    state.counters["bullets_made_after_warm_up"] = static_cast<double>(bullets->Pool().CountAll() - warmBullets);
    // Comes last because the counters above still read the pool and the controllers.
    runtime.Shutdown();
}

// ArgName puts "squad:" into the benchmark names, and main looks the times up by exactly those
// names, such as "SquadFrame/squad:3". Size 0 must stay in the list, or the ratios have no
// baseline.
BENCHMARK(SquadFrame)->ArgName("squad")->Arg(0)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    Log::SetStderrEnabled(false);
    return Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        for (const char* squad : {"1", "3", "10"}) {
            const std::string name = std::string("SquadFrame/squad:") + squad;
            times.PrintRatio(std::string("squad_frame_") + squad, name, "empty_road_frame", "SquadFrame/squad:0");
        }
        // A 1/60 s frame is about 16667 us, so 500 us would print as 0.030 of a frame. Nothing is
        // printed when the run holds no such time.
        if (auto us = times.Time("SquadFrame/squad:3"))
            std::printf("squad_frame_3: %.1f us, %.3f of a 1/60 s frame\n", *us, *us / (1e6 / 60.0));
    });
}
