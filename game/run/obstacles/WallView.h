#pragma once

#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/datatypes/FloatRange.h"
#include "framework/events/Signal.h"

#include <vector>

namespace Engine {
class BoxCollider;
class Collider;
class Rigidbody;
class Text3D;
} // namespace Engine

namespace Corvane::Animation::Base {
class Tween;
}

namespace Game {

// One multiplier wall of the finish area: a wall of bricks with a win multiplier written on it,
// broken when the flying boss crosses its main trigger (Triggered) and knocked apart by the
// ragdoll (Collided). Only the multiplier walls' controller drives it, through these operations.
class WallView : public Engine::Behaviour<WallView> {
public:
    // Set when the template is built.
    Engine::Handle<Engine::Text3D> _multiplierText;
    Engine::Handle<Corvane::Animation::Base::Tween> _hideMultiplierTween;
    Engine::Handle<Engine::Collider> _mainCollider;
    std::vector<Engine::Handle<Engine::Rigidbody>> _bricks;
    // The bricks that fly off when the ragdoll hits the wall.
    std::vector<Engine::Handle<Engine::Rigidbody>> _bricksPart;
    std::vector<Engine::Handle<Engine::BoxCollider>> _bricksColliders;

    Corvane::Signals::Signal<WallView> Triggered;
    Corvane::Signals::Signal<WallView> Collided;

    WallView() = default;
    WallView(const WallView&) = default;

    float Multiplier() const { return _multiplier; }
    void SetMultiplierValue(float value) { _multiplier = value; }
    const std::vector<Engine::Vector3>& CachedPositions() const { return _cachedPositions; }

    // Stores the multiplier and writes it on the wall ("X1.5").
    void SetMultiplier(float value);
    // Every brick falls freely (or is held still).
    void SetPhysicsEnabled(bool enabled);
    // The main collider on and the brick colliders off, or the other way round.
    void SetMainColliderEnabled(bool enabled);
    // Main collider off, brick colliders on, and the part bricks knocked out along `normal`, brick
    // i at a speed drawn from the range with seed i.
    void SetPartPhysicsEnabled(const Engine::Vector3& normal, const Corvane::DataTypes::FloatRange& impulseRange);
    // Each brick's body position in the world.
    void CacheBricksPositions();
    // Every brick back at its cached place, turned to the arena, still and held; the wall
    // hidden, its text at scale 1.
    void ResetView(const Engine::Quaternion& arenaRotation);
    // The routine that plays the text's hide tween (an empty routine without one).
    Engine::Routine HideMultiplier();

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::vector<Engine::Vector3> _cachedPositions;
    float _multiplier = 0.0f;
};

// The root the multiplier walls stand under.
class WallsView : public Engine::Behaviour<WallsView> {};

} // namespace Game
