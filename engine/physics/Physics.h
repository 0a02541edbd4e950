#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Collider;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction : uint8_t { UseGlobal, Ignore, Collide };

// The physics settings and queries of the current runtime (see PhysicsScene for the step).
// Layers are the GameObject layers 0..31; masks have one bit per layer (LayerMask::GetMask).
class Physics {
public:
    static constexpr uint32_t AllLayers = ~0u;
    static constexpr uint32_t IgnoreRaycastLayer = 1u << 2;
    static constexpr uint32_t DefaultRaycastLayers = AllLayers & ~IgnoreRaycastLayer;

    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);

    // The layer collision matrix: every pair of layers collides unless ignored.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Whether queries report triggers when they are asked to use the global setting (default true).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Colliders touching or inside the box (centre, half extents, orientation), by creation order.
    // Transform changes since the last step are taken into account.
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = IdentityRotation(),
                                             uint32_t layerMask = DefaultRaycastLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                uint32_t layerMask = DefaultRaycastLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& orientation = IdentityRotation(), uint32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // When off, the frame no longer steps the physics; Simulate does (default on).
    static bool AutoSimulation();
    static void SetAutoSimulation(bool on);
    // One physics step of `step` seconds with its callbacks, now.
    static void Simulate(float step);
    // Moves transform changes into the physics world without stepping.
    static void SyncTransforms();
};

} // namespace Engine
