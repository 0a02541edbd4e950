#pragma once

#include "engine/math/Mesh.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <memory>

namespace Engine {

// A rigid placement: world (or body-local) position and rotation.
struct Pose {
    Vector3 Position{0.0f};
    Quaternion Rotation = IdentityRotation();

    Vector3 TransformPoint(const Vector3& p) const { return Position + Rotation * p; }
    Pose operator*(const Pose& local) const { return {TransformPoint(local.Position), Rotation * local.Rotation}; }
    Pose Inverse() const {
        Quaternion inv = glm::inverse(Rotation);
        return {inv * -Position, inv};
    }
    bool operator==(const Pose& o) const { return Position == o.Position && Rotation == o.Rotation; }
};

// Ids of the physics world's bodies and colliders. They grow with every creation and are never
// reused, so ordering by id is ordering by creation: the stable order of every report.
using PhysicsId = uint32_t;
inline constexpr PhysicsId NoPhysicsId = 0;

inline constexpr int LayerCount = 32;

enum class ShapeKind : uint8_t { Box, Sphere, Capsule, Mesh };

// What a collider looks like, in the collider's own frame before the scale of its object.
struct ShapeSpec {
    ShapeKind Kind = ShapeKind::Box;
    Vector3 Center{0.0f};
    Vector3 Size{1.0f};     // box
    float Radius = 0.5f;    // sphere, capsule
    float Height = 2.0f;    // capsule, caps included
    int Direction = 1;      // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const Mesh> MeshData; // mesh
    bool Convex = false;    // mesh: convex hull of the vertices instead of the triangles
};

enum class BodyKind : uint8_t { Kinematic, Dynamic };

// One touching pair of colliders, A below B.
struct ColliderPair {
    PhysicsId A = NoPhysicsId;
    PhysicsId B = NoPhysicsId;
    auto operator<=>(const ColliderPair&) const = default;
};

// One point of a solid contact, as seen from collider A.
struct ContactSample {
    Vector3 Point{0.0f};
    Vector3 Normal{0.0f}; // from B towards A
    float Separation = 0.0f;
};

} // namespace Engine
