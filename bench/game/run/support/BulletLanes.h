#pragma once
// 64 bullets in flight from the game's own pools, fired along 8 lanes and fired again as they
// end: the steady fire of a running battle. Every other lane ends at a target (something that
// takes the hit with TakeHit); the others fly their range and explode.
#include "engine/math/Vector.h"

#include <array>
#include <cstdint>

namespace Engine {
class Collider;
class Transform;
} // namespace Engine

namespace Game {
class Bullet;
}

namespace Bench {

class BulletLanes {
public:
    static constexpr int Bullets = 64;
    static constexpr int Lanes = 8;
    static constexpr float FrameDelta = 1.0f / 60.0f;
    // Two seconds of flight: about half a bullet ends each frame, the rate a running battle keeps up.
    static constexpr float Speed = 7.0f;
    static constexpr float Range = 14.0f;
    static constexpr float TargetZ = 11.0f;
    static constexpr float Height = 1.0f;

    static bool HasTarget(int lane) { return lane % 2 == 0; }
    static Engine::Vector3 LaneStart(int lane);
    // Where a target lane's target stands (on the ground below the lane).
    static Engine::Vector3 TargetPosition(int lane);
    // The first volley is spread along and across the lanes, so that the bullets end one after
    // another. A target's lane is as long as the way to the target.
    static float FirstOffset(int slot);

    // What a target does with a contact, as a monster's controller does: a bullet still in flight
    // deals its damage, plays its hit sound, leaves blood where the target stands and goes back to
    // the pool. False when the collider is no bullet in flight.
    static bool TakeHit(Engine::Collider& other, const Engine::Vector3& where, float& health);

    // Registers the bullet content and builds the game's pools under parent.
    explicit BulletLanes(Engine::Transform& parent);

    // Fires the first volley (once, after the scene is built).
    void FireFirstVolley();
    // Fires again every slot whose bullet has ended (once per frame, after the frame ran).
    void Refill();

    int64_t Fired() const { return _fired; }
    int InFlight() const;
    int BulletsKept() const;
    int ExplosionsKept() const;
    int BloodKept() const;
    // Every object the three pools have made and still keep.
    int PooledObjects() const { return BulletsKept() + ExplosionsKept() + BloodKept(); }

private:
    Game::Bullet* Fire(int slot, float offset);

    std::array<Game::Bullet*, Bullets> _slots{};
    std::array<bool, Bullets> _ended{};
    int64_t _fired = 0;
};

} // namespace Bench
