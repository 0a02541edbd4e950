/*
 * Turns the monster settings into builder functions stored under the template paths and names
 * those settings give. Registering only stores the builders; each one later receives an empty root
 * object and fills it with children, components and a view whose handles point at them. Evolution
 * builders put a rig under the root and hang guns on its mounts, while the projectile and orb
 * effects share one wrapper that marks their trails. Settings entries that are unset or null are
 * passed over, and an evolution without a path is logged as well.
 */
#include "game/content/monsters_templates/MonsterTemplates.h"

#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/scene/GameObject.h"
#include "game/content/monsters/MonsterEffects.h"
#include "game/content/monsters/MonsterRig.h"
#include "game/run/guns/GunView.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/monsters/MonsterMarkers.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/monsters/OrbView.h"
#include "game/run/monsters/ProjectileView.h"
#include "game/shell/assets/ObjectTemplates.h"
#include "game/shell/data/GameEnum.h"
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "game/shell/settings/monsters/OrbsSettings.h"
#include "game/shell/settings/monsters/ProjectilesSettings.h"

#include <stdexcept>

namespace Game {

namespace {

constexpr MonsterSize Sizes[] = {MonsterSize::Small, MonsterSize::Medium, MonsterSize::Large};

// Guns grow with the monster that carries them.
float GunScale(GunSize size) {
    switch (size) {
        case GunSize::Small: return 1.0f;
        case GunSize::Medium: return 1.3f;
        case GunSize::Large: return 1.7f;
    }
    // Reached only by a value outside the three sizes, which then gets the small gun's scale.
    return 1.0f;
}

// One material, made on the first call and shared by every gun's barrel, so a change to it shows
// on all of them.
const std::shared_ptr<Engine::Material>& GunMaterial() {
    static const auto material = Engine::Material::Lit("MonsterGun", Engine::Color(0.22f, 0.24f, 0.28f, 1.0f));
    return material;
}

Engine::ParticleSystem* AddBurst(Engine::GameObject& object, const Engine::Color& color, int count, float size,
                                 float speed, float lifetime) {
    auto* system = object.AddComponent<Engine::ParticleSystem>();
    system->Main.PlayOnAwake = false;
    system->Main.Looping = false;
    system->Main.Duration = lifetime;
    system->Main.StartLifetime = Engine::MinMaxCurve(lifetime * 0.6f, lifetime);
    system->Main.StartSpeed = Engine::MinMaxCurve(speed * 0.5f, speed);
    system->Main.StartSize = Engine::MinMaxCurve(size * 0.6f, size);
    system->Main.StartColor = Engine::MinMaxGradient(color);
    // With no steady rate, the burst at time zero is the only source of particles.
    system->Emission.RateOverTime = Engine::MinMaxCurve(0.0f);
    system->Emission.Bursts = {Engine::ParticleSystem::Burst{0.0f, count, 1, 0.01f}};
    system->SizeOverLifetime.Enabled = true;
    return system;
}

// Wraps an effect builder so that the trails it reports are marked after it has run. An unset
// reference registers nothing, so an effect the settings leave out is simply absent.
void RegisterEffect(const TemplateRef& ref, std::function<EffectDescription(Engine::GameObject&)> build) {
    if (!ref.IsSet()) return;
    // The builder is moved into the stored function because it runs long after this call has
    // returned.
    ObjectTemplates::Register(ref.Name, [build = std::move(build)](Engine::GameObject& root) {
        EffectDescription effect = build(root);
        // Trails travel with the shot and run out after the effect stops.
        for (Engine::GameObject* trail : effect.Trails)
            if (trail && !trail->GetComponent<DetachableComponent>()) trail->AddComponent<DetachableComponent>();
    });
}

// Builds the shell that is the same for every monster. The container starts empty, since the
// visible body comes from an evolution template, and the view gets handles to the container, body,
// capsule and effect.
void BuildMonsterTemplate(Engine::GameObject& root) {
    root.SetTag("Monster");
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* capsule = root.AddComponent<Engine::CapsuleCollider>();
    // Centred at half its height of 1.5, so the capsule reaches from the root's origin up to 1.5.
    capsule->SetCenter(Engine::Vector3(0.0f, 0.75f, 0.0f));
    capsule->SetHeight(1.5f);
    capsule->SetRadius(0.5f);
    Engine::GameObject* container = Engine::GameObject::Create("Container", &root.GetTransform());
    Engine::GameObject* upgrade = Engine::GameObject::Create("UpgradeFX", &root.GetTransform());
    upgrade->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 0.6f, 0.0f));
    auto* upgradeFX = AddBurst(*upgrade, Engine::Color(0.45f, 1.0f, 0.5f, 1.0f), 24, 0.25f, 2.5f, 0.8f);
    upgradeFX->Shape.ShapeType = Engine::ParticleSystemShapeType::Sphere;
    upgradeFX->Shape.Radius = 0.6f;
    auto* view = root.AddComponent<MonsterView>();
    view->_container = Engine::Handle<Engine::Transform>(&container->GetTransform());
    view->_rigidbody = Engine::Handle<Engine::Rigidbody>(body);
    view->_collider = Engine::Handle<Engine::CapsuleCollider>(capsule);
    view->_upgradeFX = Engine::Handle<Engine::ParticleSystem>(upgradeFX);
}

// The view sits on the root and moves a separate empty child, which keeps the root's own transform
// apart from the shot's.
void BuildProjectileTemplate(Engine::GameObject& root) {
    Engine::GameObject* moving = Engine::GameObject::Create("ProjectileTransform", &root.GetTransform());
    auto* view = root.AddComponent<ProjectileView>();
    view->_projectileTransform = Engine::Handle<Engine::Transform>(&moving->GetTransform());
}

} // namespace

// Every length below is multiplied by the size's scale, so the barrel, the muzzle's place and the
// flash particles grow together. The gun object itself keeps its scale at one.
void BuildGun(GunSize size, Engine::GameObject& mount) {
    const float k = GunScale(size);
    Engine::GameObject* gun = Engine::GameObject::Create("Gun", &mount.GetTransform());
    Engine::GameObject* barrel = Engine::GameObject::Create("Barrel", &gun->GetTransform());
    // The cylinder stands on y: lay it along the gun's forward axis.
    barrel->GetTransform().SetLocalEulerAngles(Engine::Vector3(90.0f, 0.0f, 0.0f));
    // The barrel is 0.3k long and centred at 0.12k, so it ends at 0.27k, just behind the muzzle at
    // 0.3k. For a large gun (k = 1.7) that is about 0.46 and 0.51.
    barrel->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.12f * k));
    barrel->AddComponent<Engine::MeshFilter>(std::make_shared<Engine::Mesh>(Engine::Primitives::Cylinder(0.05f * k, 0.3f * k, 12)));
    barrel->AddComponent<Engine::MeshRenderer>(GunMaterial());
    Engine::GameObject* muzzle = Engine::GameObject::Create("Muzzle", &gun->GetTransform());
    muzzle->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.3f * k));
    auto* flash = AddBurst(*muzzle, Engine::Color(1.0f, 0.85f, 0.35f, 1.0f), 6, 0.12f * k, 1.5f, 0.12f);
    flash->Shape.ShapeType = Engine::ParticleSystemShapeType::Cone;
    flash->Shape.Angle = 20.0f;
    auto* view = gun->AddComponent<GunView>();
    view->gunSize = size;
    // The muzzle object serves twice: shots start from its transform, and the flash system sits on
    // it, so both stay at the barrel's end.
    view->_projectileOrigin = Engine::Handle<Engine::Transform>(&muzzle->GetTransform());
    view->_gunMuzzleFlashVFX = Engine::Handle<Engine::ParticleSystem>(flash);
}

void BuildEvolutionTemplate(const MonsterSettingsData& design, MonsterSize size, Engine::GameObject& root) {
    MonsterRig rig = BuildMonsterRig(design, size, &root.GetTransform());
    auto* view = root.AddComponent<MonsterEvolutionView>();
    view->_meshRenderer = Engine::Handle<Engine::Renderer>(rig.Renderer);
    view->_clipPlayer = Engine::Handle<Engine::ClipPlayer>(rig.ClipPlayer);
    view->_collider = Engine::Handle<Engine::SphereCollider>(rig.Collider);
    // The head and the muzzle are optional in a rig. Without one, no marker is added and the
    // view's handle keeps its default.
    if (rig.Head) view->_headPoint = Engine::Handle<MonsterHeadPoint>(rig.Head->GetGameObject().AddComponent<MonsterHeadPoint>());
    if (rig.Muzzle) view->_shotPoint = Engine::Handle<MonsterShotPoint>(rig.Muzzle->GetGameObject().AddComponent<MonsterShotPoint>());
    for (Engine::Transform* mount : rig.GunMounts) {
        if (!mount) continue;
        BuildGun(rig.GunSize, mount->GetGameObject());
        // The gun view sits on the "Gun" child that BuildGun has just made, not on the mount, so
        // it is looked up below the mount.
        view->_gunViewsList.emplace_back(mount->GetGameObject().GetComponentInChildren<GunView>(true));
    }
}

std::vector<std::shared_ptr<MonsterSettingsData>> AllMonsterDesigns(const MonstersSettings& monsters,
                                                                    const Settings::ISettingsSource* source) {
    // A copy takes in the special set without changing what the game reads.
    MonstersSettings all = monsters;
    // Initialised on the local copy with the special set switched on, so designs that are not
    // listed can be looked up by type below.
    all.Initialize(true, source);
    // The listed designs are shared with the settings, not copied, and keep their order; the
    // special ones are appended after them in the order of the enum's entries.
    std::vector<std::shared_ptr<MonsterSettingsData>> designs = monsters.Data();
    for (const auto& entry : GameEnumEntries(MonsterType{})) {
        if (entry.Value == MonsterType::Unknown) continue;
        bool listed = false;
        // Null entries in the list are tolerated here and stay in the result, so whoever walks the
        // designs has to check for them, as RegisterMonsterTemplates does.
        for (const auto& design : designs) listed = listed || (design && design->Type == entry.Value);
        if (listed) continue;
        try {
            MonsterSettingsData& special = all.GetMonsterData(entry.Value);
            // Copied into a pointer of its own, because the settings copy it was read from ends
            // with this function.
            designs.push_back(std::make_shared<MonsterSettingsData>(special));
        } catch (const std::out_of_range&) {
            // A type without a design is the factory's to refuse.
        }
    }
    return designs;
}

void RegisterMonsterTemplates(const std::vector<std::shared_ptr<MonsterSettingsData>>& designs,
                              const MonstersSettings& monsters, const ProjectilesSettings& projectiles,
                              const OrbsSettings& orbs) {
    for (const auto& design : designs) {
        if (!design) continue;
        for (MonsterSize size : Sizes) {
            const MonsterEvolutionData* evolution = design->GetEvolutionData(size);
            // Empty both when the design lacks this size and when its evolution names no path.
            // Either way only this size is skipped, with a warning, and the other sizes are still
            // registered.
            std::optional<std::string> path = evolution ? evolution->PrefabReference().GetAssetPath() : std::nullopt;
            if (!path) {
                Engine::Log::Warning("[MonsterTemplates] " + ToString(design->Type) + " names no " + ToString(size) +
                                     " template.");
                continue;
            }
            // The design's shared pointer is captured by value, so the stored builder keeps the
            // design alive even after the caller's list is gone. The size is copied too, since the
            // loop variable will have moved on by the time the builder runs.
            ObjectTemplates::Register(*path, [design, size](Engine::GameObject& root) {
                BuildEvolutionTemplate(*design, size, root);
            });
        }
    }
    if (monsters.MonsterPrefab.IsSet()) ObjectTemplates::Register(monsters.MonsterPrefab.Name, BuildMonsterTemplate);
    if (monsters.MonstersBadViewPrefab.IsSet()) {
        ObjectTemplates::Register(monsters.MonstersBadViewPrefab.Name,
                                  [](Engine::GameObject& root) { root.AddComponent<MonstersBadView>(); });
    }
    if (projectiles.ProjectilePrefab.IsSet()) ObjectTemplates::Register(projectiles.ProjectilePrefab.Name, BuildProjectileTemplate);
    for (const auto& data : projectiles.ProjectilesData()) {
        if (!data) continue;
        // Only the type is captured by the three builders, so they hold no reference to the
        // settings entry.
        const ProjectileType type = data->Type();
        // The projectile, its flash and its hit are registered apart from each other, so a design
        // may leave any of them unset. The part passed on is what tells BuildProjectileEffect
        // which one to make.
        RegisterEffect(data->ProjectilePrefab(), [type](Engine::GameObject& root) {
            return BuildProjectileEffect(type, ProjectilePart::Projectile, root);
        });
        RegisterEffect(data->FlashPrefab(), [type](Engine::GameObject& root) {
            return BuildProjectileEffect(type, ProjectilePart::Flash, root);
        });
        RegisterEffect(data->HitPrefab(), [type](Engine::GameObject& root) {
            return BuildProjectileEffect(type, ProjectilePart::Hit, root);
        });
    }
    if (orbs.OrbitPrefab.IsSet()) {
        ObjectTemplates::Register(orbs.OrbitPrefab.Name, [](Engine::GameObject& root) { root.AddComponent<OrbView>(); });
    }
    // Orbs follow the projectiles' pattern with three parts of their own. The entries are held by
    // value, so no null check is needed.
    for (const OrbData& data : orbs.Data()) {
        const OrbType type = data.Type();
        RegisterEffect(data.ChargePrefab(), [type](Engine::GameObject& root) { return BuildOrbEffect(type, OrbPart::Charge, root); });
        RegisterEffect(data.SpherePrefab(), [type](Engine::GameObject& root) { return BuildOrbEffect(type, OrbPart::Sphere, root); });
        RegisterEffect(data.NovaPrefab(), [type](Engine::GameObject& root) { return BuildOrbEffect(type, OrbPart::Nova, root); });
    }
}

} // namespace Game
