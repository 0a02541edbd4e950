#pragma once

#include "engine/math/Vector.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class AudioSource;
class MeshRenderer;
} // namespace Engine

namespace Game {

// One shot of the run, taken from the bullet pool: it flies straight at a fixed speed in scaled
// time until it has covered its range or something it hits ends it. Gates and walls end it with
// Stop (an explosion effect, then back to the pool); a monster's controller takes the damage,
// plays PlayDamageSfx and returns it with Release (no explosion).
//
// A bullet ends once per flight: from the moment it is taken (activated) until the first Stop or
// Release. Every later Stop, Release or contact in that step finds it no longer in flight and
// does nothing, so two contacts in one physics step still give one explosion, one damage and
// one return. The flight mark lives in OnEnable / OnDisable, so a bullet returned straight
// through its pool counts as ended too.
class Bullet : public Engine::Behaviour<Bullet> {
public:
    // The speed of the squad's bullets, world units per second.
    static constexpr float Speed = 25.0f;

    // Set when the template is built.
    Engine::Handle<Engine::MeshRenderer> _renderer;
    Engine::Handle<Engine::AudioSource> _monsterDamageAudioSource;

    Bullet() = default;
    Bullet(const Bullet& other);

    using BulletObjectPool = Engine::ObjectPool<Bullet*>;
    // The pool this bullet returns to (the bullet pool sets it when it creates the bullet).
    BulletObjectPool* Pool() const { return _pool; }
    void SetPool(BulletObjectPool* pool) { _pool = pool; }

    float Damage() const { return _damage; }
    const Engine::Vector3& Direction() const { return _direction; }
    const Engine::Vector3& StartPosition() const { return _startPosition; }
    float DistanceToTravel() const { return _distanceToTravel; }
    float CurrentSpeed() const { return _speed; }
    // Taken and not yet ended by Stop or Release.
    bool IsInFlight() const { return _inFlight; }

    // start = position; damage, speed and range stored; the direction normalised (zero when its
    // length is 1e-5 or less); the bullet stands at the start facing the direction.
    void Setup(float damage, float distance, const Engine::Vector3& position, const Engine::Vector3& direction,
               float speed);
    // The squad's look: the pool's ally material and the layer "GoodMonsters".
    void AllyBullet();
    // The enemy team's look: the pool's red material and the layer "BadMonsters".
    void EnemyBullet();
    void PlayDamageSfx();
    // Ends the flight with an explosion effect from the explosion pool at the bullet's position
    // and returns the bullet to its pool. Nothing happens when the bullet is not in flight.
    void Stop();
    // Ends the flight without an effect (a monster took the hit) and returns the bullet to its
    // pool. False, and nothing happens, when the bullet is not in flight.
    bool Release();

    void OnCloned(const Engine::CloneMap& map) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetLook(const char* layerName, bool ally);
    void ReturnToItsPool();

    BulletObjectPool* _pool = nullptr;
    float _damage = 0.0f;
    float _speed = 0.0f;
    Engine::Vector3 _startPosition{0.0f};
    Engine::Vector3 _direction{0.0f};
    float _distanceToTravel = 0.0f;
    bool _inFlight = false;
};

} // namespace Game
