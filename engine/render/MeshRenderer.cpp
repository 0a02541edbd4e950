/*
 * Feeds meshes to the frame and computes their world bounds: MeshRenderer takes the mesh from the
 * MeshFilter beside it, SkinnedMeshRenderer from its own _mesh. Without a mesh, nothing is drawn
 * and the bounds come from Renderer.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace Engine {

Bounds TransformBounds(const Bounds& local, const Matrix4x4& world) {
    Vector3 centre(world * Vector4(local.Center, 1.0f));
    Vector3 extents(0.0f);
    // Absolute matrix entries give the tightest axis-aligned box around the turned one: extents
    // (1, 2, 3) turned 90 degrees about y become (3, 2, 1).
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 3; ++k) extents[axis] += std::fabs(world[k][axis]) * local.Extents[k];
    Bounds b;
    b.Center = centre;
    b.Extents = extents;
    return b;
}

void MeshRenderer::Collect(RenderFrame& frame) {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh()) return;
    AddMeshItems(frame, filter->SharedMesh(), GetTransform().LocalToWorldMatrix());
}

Bounds MeshRenderer::WorldBounds() const {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh()) return Renderer::WorldBounds();
    return TransformBounds(filter->SharedMesh()->Bounds, GetTransform().LocalToWorldMatrix());
}

void SkinnedMeshRenderer::Collect(RenderFrame& frame) {
    if (_mesh) AddMeshItems(frame, _mesh, GetTransform().LocalToWorldMatrix());
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!_mesh) return Renderer::WorldBounds();
    return TransformBounds(_mesh->Bounds, GetTransform().LocalToWorldMatrix());
}

} // namespace Engine
