#pragma once

#include "game/shell/data/MonsterEnums.h"

#include <vector>

namespace Engine {
class GameObject;
class ParticleSystem;
} // namespace Engine

namespace Game {

// What an effect builder made under the root it was given.
struct EffectDescription {
    Engine::ParticleSystem* Main = nullptr;             // on the root
    std::vector<Engine::GameObject*> Trails;            // trail parts: the assembler marks them detachable
    std::vector<Engine::ParticleSystem*> Systems;       // every particle system, root first
};

// The three parts of a shot: the projectile in flight, the muzzle flash, the hit.
enum class ProjectilePart { Projectile, Flash, Hit };
// The three parts of a power orb.
enum class OrbPart { Charge, Sphere, Nova };

// Fill `root` (an empty object) with plain engine particle systems and trails, in the colours
// of the projectile or orb type. Nothing plays until asked (play on awake is off).
EffectDescription BuildProjectileEffect(ProjectileType type, ProjectilePart part, Engine::GameObject& root);
EffectDescription BuildOrbEffect(OrbType type, OrbPart part, Engine::GameObject& root);

} // namespace Game
