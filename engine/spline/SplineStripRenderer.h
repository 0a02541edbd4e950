#pragma once

#include "engine/math/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/spline/SplineStripMesh.h"

#include <cstdint>
#include <memory>

namespace Engine {

class SplineComponent;

// Keeps a strip mesh (the road surface) built along a spline, in this object's local space,
// so a mesh renderer on this object draws it where the road is. The mesh is one shared object,
// updated in place whenever the spline's samples or the settings change (checked in late
// update, or at once by Rebuild); hand SharedMesh() to the renderer once.
class SplineStripRenderer : public Behaviour<SplineStripRenderer> {
public:
    // The spline followed; unset: the SplineComponent on this object.
    Handle<SplineComponent> Spline;
    SplineStripSettings Settings;

    SplineStripRenderer();
    SplineStripRenderer(const SplineStripRenderer& other);

    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    void Rebuild();

    void Awake() override { Rebuild(); }
    void LateUpdate() override;

private:
    SplineComponent* Source() const;

    std::shared_ptr<Mesh> _mesh;
    uint64_t _builtVersion = 0;
    const void* _builtData = nullptr;
    SplineStripSettings _builtSettings;
    Matrix4x4 _builtMatrix{1.0f};
};

} // namespace Engine
