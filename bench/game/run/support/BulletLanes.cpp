/*
 * Keeps a fixed set of slots filled with bullets taken from the game's pools. The constructor
 * builds the pools, FireFirstVolley fills the slots, and Refill then replaces the bullets that
 * have ended. Refill dereferences the slots, so the volley has to come first. The counts come from
 * the shared pool instances, so they include bullets and effects that other code takes from them.
 */
#include "bench/game/run/support/BulletLanes.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/content/bullets/BulletContent.h"
#include "game/run/pools/Bullet.h"
#include "game/run/pools/BulletPool.h"
#include "game/run/pools/ParticlePool.h"

namespace Bench {

using Engine::Vector3;

// Centres the lanes on x = 0, two apart: lane 0 is at -7 and lane 7 at 7.
Vector3 BulletLanes::LaneStart(int lane) { return {static_cast<float>(lane) * 2.0f - 7.0f, Height, 0.0f}; }

Vector3 BulletLanes::TargetPosition(int lane) { return {LaneStart(lane).x, 0.0f, TargetZ}; }

// Slot 10 is in lane 2, a target lane of length 11: its step is 1 + 2/8 = 1.25, giving 11 * 1.25 /
// 8, about 1.72. The step stays below 8, so no bullet starts at or past its lane's end.
float BulletLanes::FirstOffset(int slot) {
    const int lane = slot % Lanes;
    const float length = HasTarget(lane) ? TargetZ : Range;
    const float step = static_cast<float>(slot / Lanes) + static_cast<float>(lane) / static_cast<float>(Lanes);
    return length * step / static_cast<float>(Bullets / Lanes);
}

bool BulletLanes::TakeHit(Engine::Collider& other, const Vector3& where, float& health) {
    Game::Bullet* bullet = other.GetComponent<Game::Bullet>();
    if (!bullet || !bullet->IsInFlight()) return false;
    health -= bullet->Damage();
    bullet->PlayDamageSfx();
    if (Engine::ParticleSystem* blood = Game::BloodPool::Instance()->Pool().Get()) blood->GetTransform().SetPosition(where);
    // Released last, after its damage and sound have been used.
    bullet->Release();
    return true;
}

BulletLanes::BulletLanes(Engine::Transform& parent) { Game::BulletContent::BuildPools(parent); }

Game::Bullet* BulletLanes::Fire(int slot, float offset) {
    Game::Bullet* bullet = Game::BulletPool::Instance()->Pool().Get();
    bullet->AllyBullet();
    const int lane = slot % Lanes;
    // The range shrinks by the offset, so a bullet started at 5 has 9 left and still ends at 14.
    bullet->Setup(1.0f, Range - offset, LaneStart(lane) + Vector3(0.0f, 0.0f, offset), Vector3(0.0f, 0.0f, 1.0f), Speed);
    return bullet;
}

void BulletLanes::FireFirstVolley() {
    for (int slot = 0; slot < Bullets; ++slot) _slots[slot] = Fire(slot, FirstOffset(slot));
}

void BulletLanes::Refill() {
    // Every ended slot is found before any is fired again: a new shot may reuse the bullet of a
    // slot further on.
    for (int slot = 0; slot < Bullets; ++slot) _ended[slot] = !_slots[slot]->IsInFlight();
    for (int slot = 0; slot < Bullets; ++slot) {
        if (!_ended[slot]) continue;
        _slots[slot] = Fire(slot, 0.0f);
        // Counts refills only; the first volley is not included.
        ++_fired;
    }
}

int BulletLanes::InFlight() const { return Game::BulletPool::Instance()->Pool().CountActive(); }
int BulletLanes::BulletsKept() const { return Game::BulletPool::Instance()->Pool().CountAll(); }
int BulletLanes::ExplosionsKept() const { return Game::ExplosionPool::Instance()->Pool().CountAll(); }
int BulletLanes::BloodKept() const { return Game::BloodPool::Instance()->Pool().CountAll(); }

} // namespace Bench
