/*
 * Rebuilds a strip mesh when what it was built from has changed. LateUpdate compares the current
 * samples, settings and transform with the values Rebuild recorded last time, and calls Rebuild on
 * a difference. Both must therefore look at the same inputs: an input used by one and not the
 * other causes stale meshes.
 */
#include "engine/spline/SplineStripRenderer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineComponent.h"

namespace Engine {

namespace {

bool SameSettings(const SplineStripSettings& a, const SplineStripSettings& b) {
    return a.Width == b.Width && a.Offset == b.Offset && a.HeightOffset == b.HeightOffset && a.From == b.From &&
           a.To == b.To && a.UvTiling == b.UvTiling && a.FlipFaces == b.FlipFaces;
}

} // namespace

SplineStripRenderer::SplineStripRenderer() : _mesh(std::make_shared<Mesh>()) { _mesh->Name = "Road strip"; }

// The copy gets a mesh of its own, since sharing one would let two renderers overwrite each
// other's vertices. The _built fields start at their defaults.
SplineStripRenderer::SplineStripRenderer(const SplineStripRenderer& other)
    : Behaviour<SplineStripRenderer>(other), Spline(other.Spline), Settings(other.Settings),
      _mesh(std::make_shared<Mesh>()) {
    _mesh->Name = other._mesh->Name;
}

SplineComponent* SplineStripRenderer::Source() const {
    if (SplineComponent* s = Spline.Get()) return s;
    return GetComponent<SplineComponent>();
}

void SplineStripRenderer::Rebuild() {
    SplineComponent* source = Source();
    SplineSampleSet samples = source ? source->Samples() : SplineSampleSet{};
    SplineStripMesh::Build(samples, Settings, *_mesh);
    Matrix4x4 toLocal = GetTransform().WorldToLocalMatrix();
    if (toLocal != Matrix4x4(1.0f)) {
        // The inverse transpose keeps normals perpendicular to the surface under uneven scale; it
        // does not keep their length, hence the normalize below.
        glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(toLocal)));
        for (auto& v : _mesh->Vertices) v = Vector3(toLocal * Vector4(v, 1.0f));
        for (auto& n : _mesh->Normals) n = glm::normalize(normals * n);
        _mesh->RecalculateBounds();
    }
    // The address is kept for comparison only and is never dereferenced, so it does not keep the
    // sample data alive.
    _builtData = samples.Data().get();
    _builtVersion = samples.Data() ? samples.Data()->Version() : 0;
    _builtSettings = Settings;
    _builtMatrix = GetTransform().LocalToWorldMatrix();
}

void SplineStripRenderer::LateUpdate() {
    SplineComponent* source = Source();
    SplineSampleSet samples = source ? source->Samples() : SplineSampleSet{};
    uint64_t version = samples.Data() ? samples.Data()->Version() : 0;
    if (samples.Data().get() != _builtData || version != _builtVersion || !SameSettings(Settings, _builtSettings) ||
        GetTransform().LocalToWorldMatrix() != _builtMatrix)
        Rebuild();
}

} // namespace Engine
