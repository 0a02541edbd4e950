#pragma once

#include "engine/math/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {

// Holds the mesh its object's MeshRenderer draws. Meshes are shared: many filters may hold
// one (the city tiles share one city mesh).
class MeshFilter : public Behaviour<MeshFilter> {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : _mesh(std::move(mesh)) {}
    // A clone shares the mesh; its first GetMesh makes its own copy.
    MeshFilter(const MeshFilter& other) : Behaviour(other), _mesh(other._mesh) {}

    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    // This filter's own copy of the mesh, made on first use (like a renderer's own material).
    std::shared_ptr<Mesh> GetMesh() {
        if (!_mesh) _mesh = std::make_shared<Mesh>();
        else if (!_owned) _mesh = std::make_shared<Mesh>(*_mesh);
        _owned = true;
        return _mesh;
    }

private:
    std::shared_ptr<Mesh> _mesh;
    bool _owned = false;
};

} // namespace Engine
