#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <memory>

class btCollisionShape;
class btTriangleMesh;

namespace Engine {

// A Bullet shape built from a collider's description and the scale of its object. Mesh shapes
// keep a private copy of the triangles, so the source mesh may change or go away afterwards.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> Shape;
    std::unique_ptr<btTriangleMesh> Triangles;
    Vector3 Offset{0.0f}; // the scaled centre: where the shape sits in the collider's frame
    bool Concave = false; // a triangle mesh (no dynamic bodies, no mesh-mesh contacts)

    BuiltShape();
    BuiltShape(BuiltShape&&) noexcept;
    BuiltShape& operator=(BuiltShape&&) noexcept;
    ~BuiltShape();
};

// Builds the shape; returns an empty shape (and logs a warning) for a mesh collider without usable
// triangles or vertices. Sizes are taken as absolute values and kept above a tiny minimum, as a
// degenerate shape would break the collision algorithms.
BuiltShape BuildShape(const ShapeSpec& shapeSpec, const Vector3& scale);

} // namespace Engine
