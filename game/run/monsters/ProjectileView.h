#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <vector>

namespace Engine {
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Game {

class ProjectileData;

// The effects of a monster's shot: the flash at the muzzle, the projectile in flight (with its
// detachable trails) and the hit.
class ProjectileView : public Engine::Behaviour<ProjectileView> {
public:
    // Set when the template is built: the moving part of the shot.
    Engine::Handle<Engine::Transform> _projectileTransform;

    ProjectileView() = default;
    ProjectileView(const ProjectileView& other) : Behaviour<ProjectileView>(other), _projectileTransform(other._projectileTransform) {}

    Engine::Transform* ProjectileTransform() const { return _projectileTransform.Get(); }
    Engine::Handle<Engine::ParticleSystem> HitFX;
    Engine::Handle<Engine::ParticleSystem> FlashFX;
    Engine::Handle<Engine::ParticleSystem> ProjectileFX;
    const std::vector<Engine::Handle<Engine::ParticleSystem>>& ProjectileSystems() const { return _projectileSystems; }

    // Builds the design's hit and flash effects under the view and its projectile effect under
    // the projectile transform (each at its template's local placement); every active system of
    // the projectile effect marked detachable moves directly under the projectile transform and
    // is listed, so it keeps running out after the effect stops. A template that is not there
    // throws std::logic_error naming it, before anything is built.
    void Initialize(const ProjectileData& data);
    // Shows and plays the projectile effect and every listed system.
    void Play();
    // Stops the projectile effect and hides it; the listed systems run out.
    void Stop();
    // Stops and clears the hit, flash and projectile effects and every listed system.
    void Clear();

    void OnCloned(const Engine::CloneMap& map) override { _projectileTransform = map.Remap(_projectileTransform); }

private:
    std::vector<Engine::Handle<Engine::ParticleSystem>> _projectileSystems;
};

} // namespace Game
