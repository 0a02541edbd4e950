#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "game/run/obstacles/ObstacleView.h"
#include "game/shell/data/LevelData.h"

#include <vector>

namespace Engine {
class Collider;
class Rigidbody;
class Text3D;
} // namespace Engine

namespace Game {

// A brick wall across the road showing how many hits it still needs. Every bullet that enters
// its trigger is stopped and lowers the count; at 0 the bricks burst away from the wall's back
// (the side the hero comes from) and the wall no longer blocks. Reset stands it up again with
// the full count. The trigger's object carries the tag "Obstacle", so running into a standing
// wall hurts like any other hazard.
class DamageableWallView : public Engine::Behaviour<DamageableWallView, ObstacleView> {
public:
    static constexpr float ExplosionForce = 8.0f;
    static constexpr float ExplosionRadius = 2.0f;
    static constexpr float ExplosionUpwardsModifier = 0.1f;
    // Where the bricks are blown from, in the wall's own frame: up one and one back.
    static constexpr Engine::Vector3 ExplosionOffset{0.0f, 1.0f, -1.0f};

    // Set when the template is built (count: the authored hit count, replaced by SetCount).
    int count = 1;
    Engine::Handle<Engine::Text3D> text;
    std::vector<Engine::Handle<Engine::Rigidbody>> bricks;
    Engine::Handle<Engine::Collider> triggerCollider;

    DamageableWallView() { _type = ObstacleType::Wall; }
    DamageableWallView(const DamageableWallView&) = default;

    int CurrentCount() const { return _currentCount; }
    const std::vector<Engine::Vector3>& CachedPositions() const { return _cachedPositions; }
    // Where the burst blows the bricks from: the wall's position plus its own up and back.
    Engine::Vector3 ExplosionPoint() const;

    // The authored count and the hits still needed; redraws.
    void SetCount(int value);
    // Remembers each brick's local position (at every level load).
    void CacheBricksPositions();
    // Standing again: bricks still and back in place, trigger on, the full count shown.
    void Reset();
    // Bricks physical (falling, blown from the explosion point) or held in place.
    void SetPhysicsEnabled(bool enabled);
    // The count as a plain number, the label hidden once it is 0.
    void Redraw() override;

    // The wall as a level record (export of a level laid out in a scene).
    WallLevelData GetData() const;

    FailType GetFailType() const override { return FailType::Wall; }

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::vector<Engine::Vector3> _cachedPositions;
    int _currentCount = 0;
};

} // namespace Game
