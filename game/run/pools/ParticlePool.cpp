/*
 * Keeps a capped set of particle effects and reuses the longest-playing one when none is free. The
 * pool's callbacks keep _playing in step with what is handed out: a take appends, a return erases.
 * Effects come back through the ReturnToPool added to each copy. The blood and explosion pools
 * inherit all this and differ in the static pointer they fill.
 */
#include "game/run/pools/ParticlePool.h"

#include "engine/scene/GameObject.h"
#include "game/run/pools/ReturnToPool.h"

#include <algorithm>
#include <stdexcept>

namespace Game {

ParticlePool::ParticlePool(const ParticlePool& other)
    : Behaviour(other), _template(other._template), _collectionChecks(other._collectionChecks),
      _maxPoolSize(other._maxPoolSize) {}

ParticlePool::~ParticlePool() {
    // Cleared directly, because a virtual SetInstance call in a destructor would run this class's
    // version; each derived destructor therefore clears its own pointer.
    if (s_instance == this) s_instance = nullptr;
}

void ParticlePool::Awake() { SetInstance(true); }

void ParticlePool::OnDestroy() { SetInstance(false); }

void ParticlePool::SetInstance(bool set) {
    if (set) {
        s_instance = this;
    } else if (s_instance == this) {
        s_instance = nullptr;
    }
}

ParticlePool::EffectPool& ParticlePool::Pool() {
    if (!_pool) {
        _pool = std::make_unique<EffectPool>(
            [this] { return CreatePooledItem(); },
            [this](Engine::ParticleSystem*& effect) {
                // Added at the back, so the front is the effect taken longest ago, which Take
                // relies on.
                _playing.push_back(effect);
                effect->GetGameObject().SetActive(true);
            },
            [this](Engine::ParticleSystem*& effect) {
                // Erasing in place keeps the others in take order; an effect that is not listed is
                // simply deactivated.
                auto it = std::find(_playing.begin(), _playing.end(), effect);
                if (it != _playing.end()) _playing.erase(it);
                effect->GetGameObject().SetActive(false);
            },
            [](Engine::ParticleSystem*& effect) { Engine::Object::Destroy(&effect->GetGameObject()); },
            _collectionChecks, DefaultCapacity, _maxPoolSize);
    }
    // Room for a full set of effects means takes need not reallocate the list; the floor of 1
    // keeps a zero or negative maximum from becoming a huge size_t.
    _playing.reserve(static_cast<size_t>(std::max(_maxPoolSize, 1)));
    return *_pool;
}

Engine::ParticleSystem* ParticlePool::Take() {
    EffectPool& pool = Pool();
    // With a maximum of 10 and all ten playing, the front one is recycled. With nine made and
    // playing, the count is below the maximum and Get supplies the next.
    if (pool.CountInactive() == 0 && pool.CountAll() >= pool.MaxSize() && !_playing.empty()) {
        // Every effect the pool keeps is playing: the oldest is cut short and returned (its own
        // return, as when its system stops), then taken again below.
        Engine::ParticleSystem* oldest = _playing.front();
        oldest->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        // Going through the returner marks this use as returned, so a later stop callback cannot
        // release the effect twice. If the stop above already ran the callback, this call does
        // nothing.
        if (auto* returner = oldest->GetComponent<ReturnToPool>()) returner->OnParticleSystemStopped();
        else pool.Release(oldest);
    }
    return pool.Get();
}

Engine::ParticleSystem* ParticlePool::CreatePooledItem() {
    if (!_template) throw std::logic_error("ParticlePool: no effect template is set");
    Engine::GameObject* object = Engine::Object::Instantiate(*_template, &GetTransform());
    if (!object) throw std::logic_error("ParticlePool: the template \"" + _template->Name() + "\" could not be copied");
    // Deactivated before ReturnToPool is added, so that component wakes at the first take, when
    // its _pool is already set.
    object->SetActive(false);
    auto* system = object->GetComponent<Engine::ParticleSystem>();
    if (!system) {
        // The unusable copy is removed before the throw, so failed attempts do not pile up under
        // the pool.
        Engine::Object::Destroy(object);
        throw std::logic_error("ParticlePool: the template \"" + _template->Name() + "\" has no particle system");
    }
    auto* returner = object->AddComponent<ReturnToPool>();
    returner->_pool = &Pool();
    return system;
}

BloodPool::~BloodPool() {
    if (s_instance == this) s_instance = nullptr;
}

// Here s_instance is this class's own pointer and hides the base's, so a blood pool never appears
// as ParticlePool::Instance().
void BloodPool::SetInstance(bool set) {
    if (set) {
        s_instance = this;
    } else if (s_instance == this) {
        s_instance = nullptr;
    }
}

ExplosionPool::~ExplosionPool() {
    if (s_instance == this) s_instance = nullptr;
}

// Fills the pointer through which Bullet::Stop finds its explosion effects.
void ExplosionPool::SetInstance(bool set) {
    if (set) {
        s_instance = this;
    } else if (s_instance == this) {
        s_instance = nullptr;
    }
}

} // namespace Game
