#pragma once

#include "engine/physics/Collider.h"

#include <memory>

namespace Engine {

// Collides with the triangles of a mesh, or with their convex hull when `Convex` is set. A
// triangle mesh suits static and kinematic colliders; on a dynamic body the hull is used. Two
// triangle meshes never touch each other. The triangles are copied when the collider is built:
// after changing the mesh in place, call SetSharedMesh again.
class MeshCollider final : public Behaviour<MeshCollider, Collider> {
public:
    const std::shared_ptr<const Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); ShapeChanged(); }
    bool Convex() const { return _convex; }
    void SetConvex(bool convex) { _convex = convex; ShapeChanged(); }

    ShapeSpec Shape() const override {
        ShapeSpec s;
        s.Kind = ShapeKind::Mesh;
        s.MeshData = _mesh;
        s.Convex = _convex;
        return s;
    }

private:
    std::shared_ptr<const Mesh> _mesh;
    bool _convex = false;
};

} // namespace Engine
