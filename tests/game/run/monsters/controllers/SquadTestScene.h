/*
 * Builds a small monster scene around the monsters controller and lets tests drive it by event.
 * SetUp loads settings, then builds the pools, road and factory, hands them to a Context and only
 * then initializes it, because the bindings read the Context's members. After that a test sends
 * events through Dispatch, moves the scene with Step or Frames, and reads the outcome from the
 * shared GameModel, the controller's pools and the Recorder's log. The helpers that reach the
 * model, the squad or the pools need SetUp to have run to its end.
 */
#pragma once
// A level's worth of monsters without the rest of the game: the authored monster settings with
// stand-in art, a straight road along +z, one battle arena ahead, a bullet pool and a blood
// pool, and a context that binds what the monsters controller and its monster controllers
// take, plus a recorder of the events they send. The context's frame walks are off: a test steps
// the fixed motion itself (Step) and runs frames only for the routines.
#include "engine/audio/AudioClip.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "game/run/obstacles/DamageBaseView.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/LayerMask.h"
#include "engine/spline/SplineComponent.h"
#include "engine/time/Time.h"
#include "framework/context/ContextBase.h"
#include "game/run/monsters/controllers/MonsterBadController.h"
#include "game/run/monsters/controllers/MonsterGoodController.h"
#include "game/run/monsters/controllers/MonstersController.h"
#include "game/run/pools/Bullet.h"
#include "game/run/pools/BulletPool.h"
#include "game/run/pools/ParticlePool.h"
#include "game/shell/events/EventCatalogue.h"
#include "game/shell/settings/monsters/ShootSettings.h"
#include "tests/game/run/monsters/StandInMonsters.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace SquadTest {

using namespace Game;
using namespace Game::Events;

// The events of the squad, in the order they came.
class Recorder : public Corvane::Essence::Controller {
public:
    // Events that carry a monster go through Add, which writes the event name, a space and the
    // monster type; the others log their bare name. One shared Log keeps the relative order of
    // different events checkable.
    Recorder() {
        AddListener(MonsterEvents::AddToSquad, [this](const MonsterDataPtr& m) { Add("AddToSquad", m); });
        AddListener(MonsterEvents::AddedToSquad, [this](const MonsterDataPtr& m) { Add("AddedToSquad", m); });
        // The state is copied while the event is being handled. The monster is reached through a
        // pointer and may have changed state by the time a test looks at it.
        AddListener(MonsterEvents::Dying, [this](const MonsterDataPtr& m) {
            Add("Dying", m);
            StateAtDying.push_back(m->State());
        });
        AddListener(MonsterEvents::Damaged, [this](const MonsterDataPtr& m) { Add("Damaged", m); });
        AddListener(MonsterEvents::ObstacleCollided, [this](const FailType& type) { Log.push_back("ObstacleCollided " + ToString(type)); });
        AddListener(MonsterEvents::ApplyDamage, [this] { Log.push_back("ApplyDamage"); });
        AddListener(MonsterEvents::Activated, [this] { Log.push_back("Activated"); });
        AddListener(MonsterEvents::Collected, [this] { Log.push_back("Collected"); });
        // The callback runs inside the dispatch, after its own line is logged, so it sees that
        // line in Log and can act in the middle of the controller's work.
        AddListener(MonsterEvents::RunningUpgradeCompleted, [this] {
            Log.push_back("RunningUpgradeCompleted");
            if (UpgradeCompleted) UpgradeCompleted();
        });
        AddListener(MonsterEvents::RunningDowngradeCompleted, [this] { Log.push_back("RunningDowngradeCompleted"); });
        AddListener(BattleEvents::MonsterDeath, [this] { Log.push_back("MonsterDeath"); });
    }
    void Add(const char* name, const MonsterDataPtr& monster) { Log.push_back(std::string(name) + " " + ToString(monster->Type)); }
    std::vector<std::string> Log;
    // Entry i belongs to the i-th "Dying" line of Log; the other events add nothing here.
    std::vector<MonsterState> StateAtDying;
    // Optional: left empty, the event is just logged.
    std::function<void()> UpgradeCompleted;
};
REFLECT_TYPE(Recorder, Corvane::Essence::Controller);

// Opens the protected side of the framework context to tests: its root controller, its binding
// calls and the objects it binds.
class Context : public Engine::Behaviour<Context, Corvane::Essence::ContextBase> {
public:
    // Automatic start is off because Monsters, Shoot and Factory are still null when AddComponent
    // constructs this. The fixture fills them and calls Initialize itself.
    Context() { _isAutoInitialize = false; }
    Context(const Context&) = delete;

    // The model is created here and is the one tests read back, so it must not be replaced after
    // the bindings have been installed.
    std::shared_ptr<GameModel> Model = std::make_shared<GameModel>();
    std::shared_ptr<MonstersSettings> Monsters;
    // This default is replaced in SetUp by the fixture's own road, which already carries the
    // spline.
    std::shared_ptr<RoadService> Road = std::make_shared<RoadService>();
    std::shared_ptr<ShootSettings> Shoot;
    std::shared_ptr<MonstersFactory> Factory;
    // Extra bindings for one test. Set it in BeforeStart; once Initialize has run it is too late.
    std::function<void(Context&)> MoreBindings;

    Corvane::Essence::Controller& Root() const { return RootController(); }
    template <class T>
    T* Find() const {
        // Looks at the direct children of the root and returns the first that is a T, or null when
        // there is none. Controllers nested deeper are not found. The pointer is borrowed from the
        // controller tree.
        for (const auto& child : RootController().Children())
            if (auto* found = dynamic_cast<T*>(child.get())) return found;
        return nullptr;
    }
    template <class T>
    void BindControllerHere() {
        // Lets a MoreBindings callback, which is written outside the class, bind a controller
        // through the Context it is given.
        BindController<T>();
    }
    template <class T>
    void BindInstanceHere(T& instance) {
        BindInstance<T>(instance);
    }

protected:
    // The instances come first, then the controllers that use them, and a test's own additions
    // last.
    void InstallBindings() override {
        BindInstance<GameModel>(Model);
        BindInstance<MonstersSettings>(Monsters);
        BindInstance<RoadService>(Road);
        BindInstance<ShootSettings>(Shoot);
        BindInstance<MonstersFactory>(Factory);
        // The two per-monster kinds are bound as multiple because the squad keeps a controller for
        // each monster in use. The squad controller and the recorder are bound plainly, and SetUp
        // fetches them with Find.
        BindController<MonsterGoodController>().AsMultiply();
        BindController<MonsterBadController>().AsMultiply();
        BindController<MonstersController>();
        BindController<Recorder>();
        if (MoreBindings) MoreBindings(*this);
    }
};
REFLECT_TYPE(Context, Corvane::Essence::ContextBase);

// The test's hazard: says Saw.
class TestSawView : public Engine::Behaviour<TestSawView, DamageBaseView> {
public:
    FailType GetFailType() const override { return FailType::Saw; }
};

// Base of the squad tests: owns the shared services and keeps borrowed pointers to the scene
// objects and controllers.
class Fixture : public StandIn::StandInFixture {
protected:
    // Lies on the road, which runs from z 0 to z 300, so a hero distance of 120 is level with the
    // arena.
    static constexpr float ArenaZ = 120.0f;
    // The types whose designs SetUp loads; a type left out of this list has none loaded here.
    static constexpr MonsterType Types[] = {MonsterType::Bat, MonsterType::Cat, MonsterType::Dog, MonsterType::Mole,
                                            MonsterType::Snake, MonsterType::Worm};

    // An ASSERT that fails here leaves the function at once, so members assigned further down stay
    // null.
    void SetUp() override {
        StandIn::StandInFixture::SetUp();
        // Matches the sixty frames a second that Seconds reckons with.
        Engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
        Engine::LayerMask::SetLayerName(8, "GoodMonsters");
        Engine::LayerMask::SetLayerName(9, "BadMonsters");
        Register();
        for (MonsterType type : Types) LoadDesign(type);
        Game::Settings::SettingsReport report;
        shoot = SettingsTest::LoadOne<ShootSettings>(SettingsTest::AuthoredSettings(), report);
        ASSERT_TRUE(shoot);
        // The pools and the road are in place before the context starts, so the controllers never
        // exist without them.
        BuildPools();
        BuildRoad();
        Engine::GameObject* levelObject = Engine::GameObject::Create("Level");
        level = levelObject->AddComponent<LevelView>();
        badView = Engine::GameObject::Create("MonstersBad")->AddComponent<MonstersBadView>();
        // The factory gets the level and the enemy view by reference, so both have to exist by
        // now. It shares the monster settings with the context, so both work from the same values.
        sharedFactory = std::make_shared<MonstersFactory>(*level, *badView, monsters, projectiles, orbs);

        contextObject = Engine::GameObject::Create("Context");
        context = contextObject->AddComponent<Context>();
        context->Monsters = monsters;
        context->Shoot = shoot;
        // The same service object that BuildRoad filled; without this line the controllers would
        // get the Context's own road, which has no spline.
        context->Road = road;
        context->Factory = sharedFactory;
        // The hook runs with the four members set but before anything is bound, so it can still
        // swap them or add MoreBindings. The squad and recorder pointers are null at this point.
        BeforeStart(*context);
        context->Initialize();
        ASSERT_TRUE(context->IsInitialized());
        // Switched off after the start, not before, so the setup is complete. From here Frames
        // does not move the monsters a second time on top of Step.
        context->IsEnabled = false;
        squad = context->Find<MonstersController>();
        recorder = context->Find<Recorder>();
        ASSERT_NE(squad, nullptr);
        ASSERT_NE(recorder, nullptr);
        // Added after the start: one unturned arena, so positions in its frame differ from world
        // positions just by 120 along z.
        Model().ActiveArenasData = {ArenaTransformData(Engine::Vector3(0.0f, 0.0f, ArenaZ), Engine::IdentityRotation())};
    }
    // Override to adjust the context before it is initialized.
    virtual void BeforeStart(Context&) {}

    // A linear spline with two points, from the origin to z 300. On such a road the distance
    // travelled equals z, so tests can compare the two directly.
    void BuildRoad() {
        std::vector<Engine::SplinePoint> points(2);
        points[0] = Engine::SplinePoint(Engine::Vector3(0, 0, 0));
        points[1] = Engine::SplinePoint(Engine::Vector3(0, 0, 300));
        Engine::Spline spline(Engine::SplineType::Linear, 2, points);
        auto* component = Engine::GameObject::Create("Road")->AddComponent<Engine::SplineComponent>(std::move(spline));
        road->SetSpline(*component);
    }

    // Builds each template inactive and keeps each pool inactive until its template is set. A pool
    // that woke earlier would start with an empty template.
    void BuildPools() {
        Engine::GameObject* bulletTemplate = Engine::GameObject::Create("Bullet");
        bulletTemplate->SetActive(false);
        bulletTemplate->SetTag("Bullet");
        auto* renderer = bulletTemplate->AddComponent<Engine::MeshRenderer>();
        auto* audio = bulletTemplate->AddComponent<Engine::AudioSource>();
        audio->PlayOnAwake = false;
        audio->SetClip(Engine::AudioClip::Create("hit", 8000, 1, std::vector<float>(400, 0.1f)));
        auto* collider = bulletTemplate->AddComponent<Engine::SphereCollider>();
        collider->SetRadius(0.2f);
        // A trigger reports touches without pushing, and the kinematic body is moved by code
        // rather than by forces.
        collider->SetTrigger(true);
        bulletTemplate->AddComponent<Engine::Rigidbody>()->SetKinematic(true);
        auto* bullet = bulletTemplate->AddComponent<Bullet>();
        bullet->_renderer = Engine::Handle<Engine::MeshRenderer>(renderer);
        bullet->_monsterDamageAudioSource = Engine::Handle<Engine::AudioSource>(audio);
        Engine::GameObject* bulletsObject = Engine::GameObject::Create("BulletPool");
        bulletsObject->SetActive(false);
        bullets = bulletsObject->AddComponent<BulletPool>();
        // The deleter does nothing because the pool merely borrows the template: Create hands out
        // a raw pointer, and releasing this shared pointer must not delete a scene object.
        bullets->_template = std::shared_ptr<Engine::GameObject>(bulletTemplate, [](Engine::GameObject*) {});
        bullets->_material = Engine::Material::Unlit("ally", Engine::Color(1, 1, 0));
        bullets->_redMaterial = Engine::Material::Unlit("red", Engine::Color(1, 0, 0));
        bulletsObject->SetActive(true);

        Engine::GameObject* effect = Engine::GameObject::Create("Blood");
        effect->SetActive(false);
        auto* system = effect->AddComponent<Engine::ParticleSystem>();
        // A single short burst: 0.05 s of emission plus a lifetime of 0.2 s, so the last particle
        // is gone after about 0.25 s, or 15 frames at sixty a second.
        system->Main.Looping = false;
        system->Main.Duration = 0.05f;
        system->Main.StartLifetime = Engine::MinMaxCurve(0.2f);
        Engine::GameObject* bloodObject = Engine::GameObject::Create("BloodPool");
        bloodObject->SetActive(false);
        blood = bloodObject->AddComponent<BloodPool>();
        blood->_template = std::shared_ptr<Engine::GameObject>(effect, [](Engine::GameObject*) {});
        bloodObject->SetActive(true);
    }

    void Dispatch(const Corvane::Essence::CorvaneEvent<>& event) { context->DispatchEvent(event); }
    template <class T>
    void Dispatch(const Corvane::Essence::CorvaneEvent<T>& event, const T& value) {
        context->DispatchEvent(event, value);
    }
    void Frames(int count) { runtime.RunFrames(count); }
    // Rounds to the nearest frame and adds one, so that a wait ending exactly on a frame boundary
    // has surely passed. For 0.5 s that is 30.5 cut to 30, plus 1, so 31 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f) + 1); }

    GameModel& Model() { return *context->Model; }
    MonstersController::GoodPool& GoodPool() { return squad->GoodMonstersPool(); }
    MonstersController::BadPool& BadPool() { return squad->BadMonstersPool(); }

    // The controller of a monster in use.
    MonsterGoodController& Good(const MonsterDataPtr& monster) {
        // Matches by identity of the data, not by type or size. Throws when the monster has no
        // controller in use, for instance once its controller is back in the pool, since a
        // reference cannot stand for "none".
        for (const auto& c : GoodPool().InUse())
            if (c->Data() == monster) return *c;
        throw std::logic_error("no such good monster");
    }
    MonsterBadController& Bad(const MonsterDataPtr& monster) {
        // The same search among the enemies in use, with the same throw when nothing matches.
        for (const auto& c : BadPool().InUse())
            if (c->Data() == monster) return *c;
        throw std::logic_error("no such enemy");
    }
    // The cast is dereferenced directly, so the monster must have a view and it must be a
    // MonsterView.
    static MonsterView& ViewOf(const MonsterDataPtr& monster) { return *dynamic_cast<MonsterView*>(monster->View()); }

    // A good monster at a distance along the road in its gate, freed after `capacity` bullets.
    MonsterDataPtr SpawnGood(MonsterType type, MonsterSize size, float distance, float offset = 0.0f, int capacity = 1) {
        // Relies on the controller handling the event during the dispatch and putting the new
        // monster at the end of GoodMonsters. The offset goes to x and the distance to z.
        Dispatch(MonsterEvents::SpawnGoodMonster, MonsterSpawnData(type, size, Engine::Vector3(offset, 0.0f, distance), capacity));
        return Model().GoodMonsters.back();
    }
    // Spawned and joined (as the gate's last bullet does).
    MonsterDataPtr Join(MonsterType type, MonsterSize size, float distance = 10.0f, float offset = 0.0f) {
        // With a capacity of 1, the single gate bullet below is enough to free the monster.
        MonsterDataPtr monster = SpawnGood(type, size, distance, offset, 1);
        Good(monster).OnGateBulletTriggered();
        return monster;
    }
    // The stand-in art gives the hit and flash effects trails of their own, which the game's
    // effects do not have (theirs ride on the shot itself and are off while it is idle); a
    // frame with trails drawing allocates in the renderer.
    void QuietStandInTrails() {
        // Stopping the emission prevents new points and Clear drops those already laid. Trails
        // created after this call are not covered, so call it once the art has spawned.
        for (auto* trail : Engine::GameObject::FindObjectsOfType<Engine::TrailRenderer>()) {
            trail->Emitting = false;
            trail->Clear();
        }
    }
    // Each fixed step of the level: the hero moves on, then every squad monster and enemy steps.
    void Step(int count = 1, float heroSpeed = 0.0f) {
        // The hero's distance is raised first, so the monsters of a step follow the new position.
        // heroSpeed is a distance per step, not per second: Step(60, 0.1f) moves the hero on by 6.
        for (int i = 0; i < count; ++i) {
            Model().HeroDistance += heroSpeed;
            for (const auto& c : GoodPool().InUse()) c->FixedUpdate();
            for (const auto& c : BadPool().InUse()) c->FixedUpdate();
        }
    }
    // A bullet taken from the pool and touching the monster's collider.
    Bullet* HitWith(const MonsterDataPtr& monster, float damage, bool enemy) {
        // The bullet's side is chosen before Setup. It is placed one unit before the monster on
        // the -z side, and the touch is made by calling OnTriggerEnter directly, so the hit needs
        // neither a physics step nor a frame. The bullet is returned so a test can check what
        // became of it.
        Bullet* bullet = bullets->Pool().Get();
        if (enemy) bullet->EnemyBullet();
        else bullet->AllyBullet();
        bullet->Setup(damage, 50.0f, ViewOf(monster).GetTransform().Position() + Engine::Vector3(0, 0, -1), Engine::Vector3(0, 0, 1), 1.0f);
        ViewOf(monster).OnTriggerEnter(*bullet->GetGameObject().GetComponent<Engine::SphereCollider>());
        return bullet;
    }

    std::shared_ptr<ShootSettings> shoot;
    // Created with the fixture because BuildRoad fills it before there is a context.
    std::shared_ptr<RoadService> road = std::make_shared<RoadService>();
    LevelView* level = nullptr;
    MonstersBadView* badView = nullptr;
    std::shared_ptr<MonstersFactory> sharedFactory;
    // This pointer and the raw pointers below are borrowed from the scene or the controller tree
    // and must not be deleted here.
    BulletPool* bullets = nullptr;
    BloodPool* blood = nullptr;
    Engine::GameObject* contextObject = nullptr;
    Context* context = nullptr;
    MonstersController* squad = nullptr;
    Recorder* recorder = nullptr;
    Engine::LogCapture log;
};

} // namespace SquadTest
