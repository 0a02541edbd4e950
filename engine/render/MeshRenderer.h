#pragma once

#include "engine/math/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace Engine {

// Draws the mesh of the MeshFilter on its object, once per material.
class MeshRenderer : public Behaviour<MeshRenderer, Renderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

    void Collect(RenderFrame& frame) override;
    Bounds WorldBounds() const override;
};

// A character model's renderer. Our meshes carry no skin: it draws its own mesh rigidly with
// its transform (the animation layer moves the transforms).
class SkinnedMeshRenderer : public Behaviour<SkinnedMeshRenderer, Renderer> {
public:
    SkinnedMeshRenderer() = default;

    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

    void Collect(RenderFrame& frame) override;
    Bounds WorldBounds() const override;

private:
    std::shared_ptr<Mesh> _mesh;
};

// World bounds of a mesh's local bounds under a matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& world);

} // namespace Engine
