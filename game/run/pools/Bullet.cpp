/*
 * Flies a bullet along a straight line and ends its flight by range, Stop or Release. Setup stores
 * the shot and places the object, AllyBullet or EnemyBullet picks the material and layer, and
 * Update moves it frame by frame. Both endings clear the flight flag first and then hand the
 * bullet back, which deactivates its object.
 */
#include "game/run/pools/Bullet.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/run/pools/BulletPool.h"
#include "game/run/pools/ParticlePool.h"

#include <string>

namespace Game {

namespace {
// Directions this short are no direction at all.
constexpr float MinDirectionLength = 1e-5f;
} // namespace

// The pool and the flight belong to one bullet: a copy starts outside any pool, not in flight.
Bullet::Bullet(const Bullet& other)
    : Behaviour(other), _renderer(other._renderer), _monsterDamageAudioSource(other._monsterDamageAudioSource),
      _damage(other._damage), _speed(other._speed), _startPosition(other._startPosition),
      _direction(other._direction), _distanceToTravel(other._distanceToTravel) {}

// The copy constructor took over the original's handles, so they are remapped here to go with the
// clone.
void Bullet::OnCloned(const Engine::CloneMap& map) {
    _renderer = map.Remap(_renderer);
    _monsterDamageAudioSource = map.Remap(_monsterDamageAudioSource);
}

void Bullet::Setup(float damage, float distance, const Engine::Vector3& position, const Engine::Vector3& direction,
                   float speed) {
    _startPosition = position;
    _damage = damage;
    _speed = speed;
    _distanceToTravel = distance;
    const float length = glm::length(direction);
    // At unit length the speed alone sets the pace: (0, 0, 4) becomes (0, 0, 1). A direction too
    // short to divide by becomes zero, and the object then keeps the rotation it had.
    _direction = length > MinDirectionLength ? direction / length : Engine::Vector3(0.0f);
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(_startPosition);
    if (length > MinDirectionLength) transform.SetForward(_direction);
}

void Bullet::AllyBullet() { SetLook("GoodMonsters", true); }

void Bullet::EnemyBullet() { SetLook("BadMonsters", false); }

void Bullet::SetLook(const char* layerName, bool ally) {
    // Without an awake bullet pool the material stays as it was, but the layer is still set below.
    if (BulletPool* pool = BulletPool::Instance()) {
        if (Engine::MeshRenderer* renderer = _renderer.Get())
            renderer->SetSharedMaterial(ally ? pool->Material() : pool->RedMaterial());
    }
    const int layer = Engine::LayerMask::NameToLayer(layerName);
    // The names are given by CombatLayers::Configure, which has to run first; otherwise the bullet
    // keeps its old layer.
    if (layer < 0) {
        Engine::Log::Error(std::string("Bullet: the physics layer \"") + layerName + "\" is not named");
        return;
    }
    GetGameObject().SetLayer(layer);
}

void Bullet::PlayDamageSfx() {
    if (Engine::AudioSource* source = _monsterDamageAudioSource.Get()) source->Play();
}

void Bullet::ReturnToItsPool() {
    if (_pool) {
        _pool->Release(this);
    } else {
        GetGameObject().SetActive(false);
    }
}

void Bullet::Stop() {
    if (!_inFlight) return;
    // Cleared before the effect and the return, so a Stop or Release reached during them does
    // nothing.
    _inFlight = false;
    if (ExplosionPool* explosions = ExplosionPool::Instance()) {
        if (Engine::ParticleSystem* effect = explosions->Take())
            effect->GetTransform().SetPosition(GetTransform().Position());
    }
    ReturnToItsPool();
}

bool Bullet::Release() {
    if (!_inFlight) return false;
    _inFlight = false;
    ReturnToItsPool();
    return true;
}

void Bullet::OnEnable() { _inFlight = true; }

void Bullet::OnDisable() { _inFlight = false; }

void Bullet::Update() {
    if (!_inFlight) return;
    Engine::Transform& transform = GetTransform();
    // At speed 25 and a frame of 0.02 seconds the bullet moves 0.5 units.
    const Engine::Vector3 position = transform.Position() + _direction * (_speed * Engine::Time::DeltaTime());
    transform.SetPosition(position);
    // Tested after the move, so a flight can end up to one step late: with steps of 0.5 and a
    // range of 10.2 it ends at 10.5.
    if (glm::distance(position, _startPosition) >= _distanceToTravel) Stop();
}

} // namespace Game
