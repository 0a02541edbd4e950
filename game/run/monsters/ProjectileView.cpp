/*
 * Builds the effects of a shot and drives them through play, stop and clear. Initialize puts the
 * hit and flash under the view and the flying effect under the moving transform, then lifts the
 * marked trail systems out of the flying effect into a list. Play starts the effect and that list,
 * Stop hides the effect alone so the trails can fade, and Clear wipes them together with the hit
 * and flash. Before Initialize the handles are empty and these three calls do nothing.
 */
#include "game/run/monsters/ProjectileView.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/run/monsters/MonsterMarkers.h"
#include "game/run/monsters/TemplateInstances.h"
#include "game/shell/data/GameEnum.h"
#include "game/shell/settings/monsters/ProjectilesSettings.h"

#include <stdexcept>

namespace Game {

namespace {

Engine::GameObject& RequireTemplate(const TemplateRef& ref, ProjectileType type, const char* what) {
    Engine::GameObject* found = FindTemplate(ref.Name);
    if (!found) {
        throw std::logic_error("[ProjectileView] The " + std::string(what) + " template \"" + ref.Name +
                               "\" of projectile " + ToString(type) + " is not loaded.");
    }
    return *found;
}

// Active below the effect's root (the root itself counts as active).
bool IsActiveBelow(const Engine::GameObject& object, const Engine::GameObject& root) {
    for (const Engine::GameObject* o = &object; o && o != &root; o = o->Parent())
        if (!o->ActiveSelf()) return false;
    return true;
}

Engine::Handle<Engine::ParticleSystem> SystemOf(Engine::GameObject* object) {
    return Engine::Handle<Engine::ParticleSystem>(object ? object->GetComponent<Engine::ParticleSystem>() : nullptr);
}

void StopAndClear(Engine::ParticleSystem* system) {
    if (system) system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

} // namespace

void ProjectileView::Initialize(const ProjectileData& data) {
    // The flying effect and its trails are parented to this transform, so without it nothing can
    // be built.
    Engine::Transform* moving = _projectileTransform.Get();
    if (!moving) throw std::logic_error("[ProjectileView] The view has no projectile transform.");
    // Everything is looked up first: a missing template builds nothing.
    Engine::GameObject& hit = RequireTemplate(data.HitPrefab(), data.Type(), "hit");
    Engine::GameObject& flash = RequireTemplate(data.FlashPrefab(), data.Type(), "flash");
    Engine::GameObject& projectile = RequireTemplate(data.ProjectilePrefab(), data.Type(), "projectile");

    HitFX = SystemOf(InstantiateTemplate(hit, GetTransform()));
    FlashFX = SystemOf(InstantiateTemplate(flash, GetTransform()));
    Engine::GameObject* effect = InstantiateTemplate(projectile, *moving);
    ProjectileFX = SystemOf(effect);
    _projectileSystems.clear();
    for (Engine::ParticleSystem* system : effect->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        Engine::GameObject& object = system->GetGameObject();
        // The root stays where it is because Stop hides the whole effect through it.
        if (&object == effect || !IsActiveBelow(object, *effect)) continue;
        if (!object.GetComponent<DetachableComponent>()) continue;
        // The false keeps the local values, so the system's placement is measured from the moving
        // transform from now on.
        object.GetTransform().SetParent(moving, false);
        _projectileSystems.emplace_back(system);
    }
    // The instances were created active, so a system may already be playing; this leaves them
    // stopped and empty until Play.
    Clear();
}

void ProjectileView::Play() {
    if (Engine::ParticleSystem* effect = ProjectileFX.Get()) {
        // Stop leaves this object inactive, so it has to be active again before its systems can
        // play.
        effect->GetGameObject().SetActive(true);
        effect->Play(true);
    }
    for (const auto& system : _projectileSystems)
        if (Engine::ParticleSystem* live = system.Get()) live->Play(true);
}

void ProjectileView::Stop() {
    if (Engine::ParticleSystem* effect = ProjectileFX.Get()) {
        effect->Stop(true);
        // The listed systems no longer sit below this object, so hiding it does not cut them off.
        effect->GetGameObject().SetActive(false);
    }
}

void ProjectileView::Clear() {
    StopAndClear(HitFX.Get());
    StopAndClear(FlashFX.Get());
    StopAndClear(ProjectileFX.Get());
    for (const auto& system : _projectileSystems) StopAndClear(system.Get());
}

} // namespace Game
