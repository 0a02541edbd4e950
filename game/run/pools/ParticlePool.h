#pragma once

#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Game {

// A scene-wide pool of one particle effect. Each pooled effect is a copy of the template under
// the pool's transform, created inactive with a ReturnToPool on it; taking it activates it
// (the template plays when activated) and it returns itself once its particle system has
// stopped. At most 10 effects are kept; one returned beyond that is destroyed.
//
// Take() is how the run plays an effect: when every effect the pool may keep is still playing,
// the oldest of them is stopped and played again at its new place instead of a new one being
// made, so a steady fire of many shots never creates effects once the pool is warm, and there
// are never more effects of a kind than the pool keeps.
//
// The plain pool, the blood pool (hits on monsters) and the explosion pool (bullets that end
// against a gate, a wall or their range) each have their own Instance.
class ParticlePool : public Engine::Behaviour<ParticlePool> {
public:
    using EffectPool = Engine::ObjectPool<Engine::ParticleSystem*>;

    static constexpr int DefaultCapacity = 10;
    static constexpr int DefaultMaxPoolSize = 10;

    // Set when the scene is built: the effect template object (its root carries the particle
    // system).
    std::shared_ptr<Engine::GameObject> _template;
    bool _collectionChecks = true;
    int _maxPoolSize = DefaultMaxPoolSize;

    ParticlePool() = default;
    // A copy gets its own pool, made on its first use.
    ParticlePool(const ParticlePool& other);
    ~ParticlePool() override;

    // The awake plain particle pool, or null.
    static ParticlePool* Instance() { return s_instance; }

    // Made on first use.
    EffectPool& Pool();

    // An effect to play: one from the pool, or (when the pool is at its maximum and none is
    // free) the oldest one still playing, started again. Never null.
    Engine::ParticleSystem* Take();
    // The effects handed out and not yet returned, oldest first.
    const std::vector<Engine::ParticleSystem*>& Playing() const { return _playing; }

    void Awake() override;
    void OnDestroy() override;

protected:
    // Which static Instance this component fills: the plain pool's here, each kind its own.
    virtual void SetInstance(bool set);

private:
    Engine::ParticleSystem* CreatePooledItem();

    static inline ParticlePool* s_instance = nullptr;
    std::unique_ptr<EffectPool> _pool;
    std::vector<Engine::ParticleSystem*> _playing; // handed out, in take order
};

// The hit effects on monsters.
class BloodPool : public Engine::Behaviour<BloodPool, ParticlePool> {
public:
    BloodPool() = default;
    BloodPool(const BloodPool&) = default;
    ~BloodPool() override;
    static BloodPool* Instance() { return s_instance; }

protected:
    void SetInstance(bool set) override;

private:
    static inline BloodPool* s_instance = nullptr;
};

// The end-of-flight effects of bullets.
class ExplosionPool : public Engine::Behaviour<ExplosionPool, ParticlePool> {
public:
    ExplosionPool() = default;
    ExplosionPool(const ExplosionPool&) = default;
    ~ExplosionPool() override;
    static ExplosionPool* Instance() { return s_instance; }

protected:
    void SetInstance(bool set) override;

private:
    static inline ExplosionPool* s_instance = nullptr;
};

} // namespace Game
