#pragma once

#include "engine/pool/ObjectPool.h"
#include "engine/scene/Component.h"
#include "game/run/pools/Bullet.h"

#include <memory>

namespace Engine {
class GameObject;
class Material;
} // namespace Engine

namespace Game {

// The scene-wide pool of bullets (ally and enemy share it; each take sets the look anew). The
// pooled bullets are copies of the template under the pool's transform; a return deactivates a
// bullet, and a return beyond the maximum destroys it.
class BulletPool : public Engine::Behaviour<BulletPool> {
public:
    static constexpr int DefaultCapacity = 10;
    static constexpr int DefaultMaxPoolSize = 64;

    // Set when the scene is built: the bullet template object (its root carries the Bullet) and
    // the ally and enemy materials.
    std::shared_ptr<Engine::GameObject> _template;
    std::shared_ptr<Engine::Material> _material;
    std::shared_ptr<Engine::Material> _redMaterial;
    // Returning a bullet the pool already holds is ignored with a warning.
    bool _collectionChecks = true;
    int _maxPoolSize = DefaultMaxPoolSize;

    BulletPool() = default;
    // A copy gets its own pool, made on its first use.
    BulletPool(const BulletPool& other);
    ~BulletPool() override;

    // The pool of the awake bullet pool component, or null.
    static BulletPool* Instance() { return s_instance; }

    const std::shared_ptr<Engine::Material>& Material() const { return _material; }
    const std::shared_ptr<Engine::Material>& RedMaterial() const { return _redMaterial; }
    // Made on first use.
    Bullet::BulletObjectPool& Pool();

    void Awake() override;
    void OnDestroy() override;

private:
    Bullet* CreatePooledItem();

    static inline BulletPool* s_instance = nullptr;
    std::unique_ptr<Bullet::BulletObjectPool> _mPool;
};

} // namespace Game
