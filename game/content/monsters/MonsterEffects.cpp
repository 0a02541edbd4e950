#include "game/content/monsters/MonsterEffects.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace Game {

EffectDescription BuildProjectileEffect(ProjectileType, ProjectilePart, Engine::GameObject& root) {
    EffectDescription d;
    d.Main = root.AddComponent<Engine::ParticleSystem>();
    d.Systems.push_back(d.Main);
    return d;
}

EffectDescription BuildOrbEffect(OrbType, OrbPart, Engine::GameObject& root) {
    EffectDescription d;
    d.Main = root.AddComponent<Engine::ParticleSystem>();
    d.Systems.push_back(d.Main);
    return d;
}

} // namespace Game
