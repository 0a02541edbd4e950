/*
 * Supplies bullets from an object pool built on demand and publishes the component as the shared
 * instance once it is awake. The pool's callbacks create, activate, deactivate and destroy
 * bullets; the two in the middle also start and end a flight, through Bullet's OnEnable and
 * OnDisable.
 */
#include "game/run/pools/BulletPool.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"

#include <stdexcept>

namespace Game {

BulletPool::BulletPool(const BulletPool& other)
    : Behaviour(other), _template(other._template), _material(other._material), _redMaterial(other._redMaterial),
      _collectionChecks(other._collectionChecks), _maxPoolSize(other._maxPoolSize) {}

BulletPool::~BulletPool() {
    // Only the current instance clears the pointer, so a pool that has since taken its place stays
    // published.
    if (s_instance == this) s_instance = nullptr;
}

void BulletPool::Awake() { s_instance = this; }

void BulletPool::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

Bullet::BulletObjectPool& BulletPool::Pool() {
    if (!_mPool) {
        _mPool = std::make_unique<Bullet::BulletObjectPool>(
            [this] { return CreatePooledItem(); },
            [](Bullet*& bullet) { bullet->GetGameObject().SetActive(true); },
            [](Bullet*& bullet) { bullet->GetGameObject().SetActive(false); },
            [](Bullet*& bullet) { Engine::Object::Destroy(&bullet->GetGameObject()); }, _collectionChecks,
            DefaultCapacity, _maxPoolSize);
    }
    return *_mPool;
}

Bullet* BulletPool::CreatePooledItem() {
    if (!_template) throw std::logic_error("BulletPool: no bullet template is set");
    Bullet* original = _template->GetComponent<Bullet>();
    if (!original) throw std::logic_error("BulletPool: the template \"" + _template->Name() + "\" has no Bullet");
    Bullet* bullet = Engine::Object::Instantiate(*original, &GetTransform());
    if (!bullet) throw std::logic_error("BulletPool: the template \"" + _template->Name() + "\" could not be copied");
    // Pooled bullets wait inactive until taken (the template may be active).
    bullet->GetGameObject().SetActive(false);
    // Relies on bullets being created by a take and not inside the pool's constructor: until
    // _mPool is assigned, Pool() would start building another one.
    bullet->SetPool(&Pool());
    // The hit sound's voice now, not at the bullet's first hit in the middle of a fight.
    if (Engine::AudioSource* sound = bullet->_monsterDamageAudioSource.Get()) sound->PrepareVoice();
    return bullet;
}

} // namespace Game
