#pragma once

namespace Engine {
class Transform;
}

namespace Game {

// The bullet and its effects, built from primitives and registered under these names: the
// bullet template, its two materials, its hit sound, the blood and explosion effects and the
// plain puff effect of the general particle pool.
class BulletContent {
public:
    static constexpr const char* BulletTemplatePath = "Bullets/Bullet";
    static constexpr const char* AllyMaterialPath = "materials/Bullets/Ally";
    static constexpr const char* EnemyMaterialPath = "materials/Bullets/Enemy";
    static constexpr const char* HitSoundPath = "audio/Bullets/Hit";
    static constexpr const char* BloodEffectPath = "Effects/Bullets/Blood";
    static constexpr const char* ExplosionEffectPath = "Effects/Bullets/Explosion";
    static constexpr const char* PuffEffectPath = "Effects/Common/Puff";

    // Object names of the pools in "Main".
    static constexpr const char* BulletPoolName = "BulletPool";
    static constexpr const char* BloodPoolName = "BloodPool";
    static constexpr const char* ExplosionPoolName = "ExplosionPool";
    static constexpr const char* ParticlePoolName = "ParticlePool";

    // Registers every asset above (again, when called again) and names the combat layers.
    static void Register();
    // Registers the content and builds the bullet pool, the blood and explosion pools and the
    // plain particle pool under parent.
    static void BuildPools(Engine::Transform& parent);
};

} // namespace Game
