/*
 * Supplies small object trees with the components and references the monster views need, and a
 * fixture that puts a factory on top of them. Builder functions fill a root object; registration
 * walks the settings and ties a builder or a clip to each path found there. The fixture holds the
 * settings, runtime and factory that its tests share. Register has to come before LoadDesign, and
 * LoadDesign before the factory is asked for a monster; Build runs all three in turn.
 */
#pragma once
// Stand-in art for the monster views and the factory: the authored settings (real designs, real
// paths) with simple templates and clips registered at those paths, so the tests do not depend
// on how the monsters look.
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/app/Runtime.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/run/guns/GunView.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/monsters/MonsterMarkers.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/monsters/MonstersFactory.h"
#include "game/run/monsters/OrbView.h"
#include "game/run/monsters/ProjectileView.h"
#include "game/shell/assets/ObjectTemplates.h"
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "game/shell/settings/monsters/OrbsSettings.h"
#include "game/shell/settings/monsters/ProjectilesSettings.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace StandIn {

using namespace Game;

// Written out by hand because an enum can't be looped over. A size missing here would get no
// template or clips registered.
inline constexpr MonsterSize Sizes[] = {MonsterSize::Small, MonsterSize::Medium, MonsterSize::Large};

// Heights and radii grow with the size, so tests can tell the evolutions apart.
inline float HeadHeight(MonsterSize size) { return 0.6f * (static_cast<float>(size) + 1.0f); }
// The added one keeps the radius above zero for an enum value of 0: that gives 0.25 and a head at
// 0.6, while a value of 2 gives 0.75 and 1.8.
inline float Radius(MonsterSize size) { return 0.25f * (static_cast<float>(size) + 1.0f); }

// Mesh and collider take the same radius, so what is drawn and what can be hit agree. The view is
// added last and its handles are filled by hand, once everything they point to exists.
inline void BuildEvolution(Engine::GameObject& root, MonsterSize size) {
    root.AddComponent<Engine::MeshFilter>(std::make_shared<Engine::Mesh>(Engine::Primitives::Sphere(Radius(size))));
    auto* renderer = root.AddComponent<Engine::MeshRenderer>(Engine::Material::Lit("StandIn", Engine::Color::White()));
    auto* player = root.AddComponent<Engine::ClipPlayer>();
    auto* collider = root.AddComponent<Engine::SphereCollider>();
    collider->SetRadius(Radius(size));
    // Starts disabled, so the evolution takes no part in collisions until something enables its
    // collider.
    collider->SetEnabled(false);
    Engine::GameObject* head = Engine::GameObject::Create("HeadPoint", &root.GetTransform());
    head->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, HeadHeight(size), 0.0f));
    Engine::GameObject* shot = Engine::GameObject::Create("ShotPoint", &root.GetTransform());
    // The gun gets no projectile origin here; a test that needs a muzzle adds one and sets it on
    // the view.
    Engine::GameObject* gun = Engine::GameObject::Create("Gun", &root.GetTransform());
    auto* gunView = gun->AddComponent<GunView>();
    auto* view = root.AddComponent<MonsterEvolutionView>();
    view->_meshRenderer = Engine::Handle<Engine::Renderer>(renderer);
    view->_clipPlayer = Engine::Handle<Engine::ClipPlayer>(player);
    view->_collider = Engine::Handle<Engine::SphereCollider>(collider);
    view->_headPoint = Engine::Handle<MonsterHeadPoint>(head->AddComponent<MonsterHeadPoint>());
    view->_shotPoint = Engine::Handle<MonsterShotPoint>(shot->AddComponent<MonsterShotPoint>());
    view->_gunViewsList.emplace_back(gunView);
}

// Adds a particle system that stays still until it is told to play, so a test that sees it playing
// knows the code under test started it.
inline Engine::ParticleSystem* QuietSystem(Engine::GameObject& object) {
    auto* system = object.AddComponent<Engine::ParticleSystem>();
    system->Main.PlayOnAwake = false;
    return system;
}

// An effect whose root is a system, with a detachable trail (a system and a trail renderer) and a
// plain spark below it.
inline void BuildEffect(Engine::GameObject& root) {
    QuietSystem(root);
    Engine::GameObject* trail = Engine::GameObject::Create("Trail", &root.GetTransform());
    // Sits 0.2 behind the root on the z axis, so the trail's position can be told from the root's.
    trail->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 0.0f, -0.2f));
    QuietSystem(*trail);
    trail->AddComponent<DetachableComponent>();
    trail->AddComponent<Engine::TrailRenderer>()->MinVertexDistance = 0.01f;
    Engine::GameObject* spark = Engine::GameObject::Create("Spark", &root.GetTransform());
    QuietSystem(*spark);
}

inline void BuildMonster(Engine::GameObject& root) {
    auto* body = root.AddComponent<Engine::Rigidbody>();
    // A kinematic body is moved by code alone; gravity and collisions would otherwise shift the
    // monster during a test.
    body->SetKinematic(true);
    auto* capsule = root.AddComponent<Engine::CapsuleCollider>();
    Engine::GameObject* container = Engine::GameObject::Create("Container", &root.GetTransform());
    Engine::GameObject* upgrade = Engine::GameObject::Create("UpgradeFX", &root.GetTransform());
    auto* view = root.AddComponent<MonsterView>();
    // The factory hangs the evolutions under this transform, while the projectile and the orb go
    // directly under the monster's own.
    view->_container = Engine::Handle<Engine::Transform>(&container->GetTransform());
    view->_rigidbody = Engine::Handle<Engine::Rigidbody>(body);
    view->_collider = Engine::Handle<Engine::CapsuleCollider>(capsule);
    view->_upgradeFX = Engine::Handle<Engine::ParticleSystem>(QuietSystem(*upgrade));
}

// Registers everything the authored monster settings name, with stand-in art. `skip` leaves
// one template path out (for refusals).
inline void RegisterStandIns(const MonstersSettings& monsters, const ProjectilesSettings& projectiles,
                             const OrbsSettings& orbs, const std::string& skip = "") {
    // Passes over references that have no path as well as the skipped one, so callers needn't
    // check first.
    auto registerTemplate = [&](const std::string& path, ObjectTemplates::Builder builder) {
        if (!path.empty() && path != skip) ObjectTemplates::Register(path, std::move(builder));
    };
    for (const auto& design : monsters.Data()) {
        for (MonsterSize size : Sizes) {
            // Dereferenced without a check: every design must have data for all three sizes.
            const MonsterEvolutionData& evolution = *design->GetEvolutionData(size);
            // The size is captured by value because the builder is handed over to the registry and
            // must not refer to the loop variable.
            registerTemplate(evolution.PrefabReference().GetAssetPath().value_or(""),
                             [size](Engine::GameObject& root) { BuildEvolution(root, size); });
            for (const MonsterAnimationData& clip : evolution.Animations()) {
                const std::string path = clip.AnimationReference.GetAssetPath().value_or("");
                // Clips go to the resources directly and not through registerTemplate, so its two
                // tests are repeated here. Without them a refusal case could not leave out a clip.
                if (path.empty() || path == skip) continue;
                // Idle and Running repeat; every other clip plays once and ends.
                const bool once = clip.Type != MonsterAnimationType::Idle && clip.Type != MonsterAnimationType::Running;
                // The number passed grows with the type's value, so clips of different types
                // differ: a value of 3 gives 0.8.
                Engine::Resources::Register<Engine::AnimationClip>(
                    path, Engine::AnimationClip::Create(clip.AnimationReference.AssetName(), 0.5f + 0.1f * static_cast<float>(clip.Type),
                                                        once ? Engine::WrapMode::Once : Engine::WrapMode::Loop));
            }
        }
    }
    registerTemplate(monsters.MonsterPrefab.Name, BuildMonster);
    // The view is given a child's transform, so the moving part is separate from the root that
    // carries the view.
    registerTemplate(projectiles.ProjectilePrefab.Name, [](Engine::GameObject& root) {
        Engine::GameObject* moving = Engine::GameObject::Create("ProjectileTransform", &root.GetTransform());
        root.AddComponent<ProjectileView>()->_projectileTransform = Engine::Handle<Engine::Transform>(&moving->GetTransform());
    });
    for (const auto& data : projectiles.ProjectilesData())
        for (const TemplateRef* ref : {&data->HitPrefab(), &data->FlashPrefab(), &data->ProjectilePrefab()})
            registerTemplate(ref->Name, BuildEffect);
    registerTemplate(orbs.OrbitPrefab.Name, [](Engine::GameObject& root) { root.AddComponent<OrbView>(); });
    for (const OrbData& data : orbs.Data())
        for (const TemplateRef* ref : {&data.ChargePrefab(), &data.SpherePrefab(), &data.NovaPrefab()})
            registerTemplate(ref->Name, [](Engine::GameObject& root) { QuietSystem(root); });
}

// The authored monster settings with stand-in art, a runtime and a routine host.
class StandInFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Game::Settings::SettingsReport report;
        const auto source = SettingsTest::AuthoredSettings();
        monsters = SettingsTest::LoadOne<MonstersSettings>(source, report);
        projectiles = SettingsTest::LoadOne<ProjectilesSettings>(source, report);
        orbs = SettingsTest::LoadOne<OrbsSettings>(source, report);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with null
        // settings.
        ASSERT_TRUE(monsters && projectiles && orbs);
        // With false the special designs stay out, which is why the Shellgun row of the refusal
        // table finds no design.
        monsters->Initialize(false);
        host = Engine::GameObject::Create("Host");
        Engine::GameObject* monstersRoot = Engine::GameObject::Create("Monsters");
        bad = Engine::GameObject::Create("MonstersBad", &monstersRoot->GetTransform())->AddComponent<MonstersBadView>();
        auto* level = Engine::GameObject::Create("Level", &monstersRoot->GetTransform())->AddComponent<LevelView>();
        // Needs the loaded settings and both roots, so it is made last. The level comes before the
        // bad root in the arguments.
        factory = std::make_unique<MonstersFactory>(*level, *bad, monsters, projectiles, orbs);
    }
    // Registers the stand-ins, loads the design and builds the monster.
    MonsterView& Build(MonsterType type, MonsterCategory category) {
        // The type must have a design, or the lookup inside LoadDesign throws before the factory
        // is reached.
        Register();
        LoadDesign(type);
        MonsterDataPtr data = factory->CreateMonsterData(type, category);
        // The caller gets only a reference to the view, so the data is kept here until the fixture
        // goes away.
        built.push_back(data);
        return *dynamic_cast<MonsterView*>(data->View());
    }
    // Resources are static and outlive the fixture. A path left registered could let a later
    // refusal test find the asset it expects to be missing.
    void TearDown() override { Engine::Resources::Reset(); }

    void Register(const std::string& skip = "") { RegisterStandIns(*monsters, *projectiles, *orbs, skip); }
    // Loads every asset a design needs, as the level controller does before it spawns.
    void LoadDesign(MonsterType type) {
        // Each call adds a new holder, and its routines start together rather than one after
        // another.
        auto* holder = host->AddComponent<Holder>();
        for (ILoadableAsset* asset : monsters->GetMonsterData(type).GetLoadableAssets()) holder->Hold(*asset);
        // The routines advance only as frames run. Loading must finish within these three, or the
        // factory would meet an asset that isn't loaded yet.
        runtime.RunFrames(3);
    }

    // Runs one load routine on its own component.
    class Holder : public Engine::Behaviour<Holder> {
    public:
        // The routine works on the asset after this returns, so the asset must outlive it; here it
        // belongs to the settings the fixture holds.
        void Hold(ILoadableAsset& asset) { StartCoroutine(asset.LoadAsync()); }
    };

    // Declared first so that it is destroyed last, after the factory and the monster data.
    Engine::Runtime runtime;
    std::shared_ptr<MonstersSettings> monsters;
    std::shared_ptr<ProjectilesSettings> projectiles;
    std::shared_ptr<OrbsSettings> orbs;
    // Neither this pointer nor the one below owns its object; the fixture doesn't delete them.
    Engine::GameObject* host = nullptr;
    MonstersBadView* bad = nullptr;
    std::unique_ptr<MonstersFactory> factory;
    std::vector<MonsterDataPtr> built;
};

} // namespace StandIn
