/*
 * Keeps control points in local space and publishes their samples in world space. The setters
 * change the points and end in Rebuild, which refills the shared sample data and remembers the
 * matrix it used. Samples() goes through SyncTransform first, which rebuilds when the object's
 * matrix differs from that one.
 */
#include "engine/spline/SplineComponent.h"

#include "engine/scene/Transform.h"
#include "engine/spline/SplineMath.h"

namespace Engine {

SplineComponent::SplineComponent() : _data(std::make_shared<SplineSampleData>()) {}

SplineComponent::SplineComponent(Spline spline) : _spline(std::move(spline)), _data(std::make_shared<SplineSampleData>()) {}

// The build state is not copied but starts at its defaults, so the clone fills its own empty data
// on its first query.
SplineComponent::SplineComponent(const SplineComponent& other)
    : Behaviour<SplineComponent>(other), _spline(other._spline), _data(std::make_shared<SplineSampleData>()) {}

void SplineComponent::SetSpline(Spline spline) {
    _spline = std::move(spline);
    Rebuild();
}

SplinePoint SplineComponent::Convert(const SplinePoint& point, const Matrix4x4& m) const {
    SplinePoint out = point;
    auto apply = [&](const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); };
    // Handles are positions, so they take the translation as well. Size and colour pass through
    // unchanged.
    out.Position = apply(point.Position);
    out.Tangent = apply(point.Tangent);
    out.Tangent2 = apply(point.Tangent2);
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    // A normal that transforms to zero length is kept as it was.
    out.Normal = SplineMath::SafeNormalize(normalMatrix * point.Normal, point.Normal);
    return out;
}

std::vector<SplinePoint> SplineComponent::GetPoints(SplineSpace space) const {
    if (space == SplineSpace::Local) return _spline.Points;
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    std::vector<SplinePoint> out;
    out.reserve(_spline.Points.size());
    for (const auto& p : _spline.Points) out.push_back(Convert(p, m));
    return out;
}

void SplineComponent::SetPoints(const std::vector<SplinePoint>& points, SplineSpace space) {
    if (space == SplineSpace::Local) {
        _spline.Points = points;
    } else {
        Matrix4x4 m = GetTransform().WorldToLocalMatrix();
        _spline.Points.clear();
        _spline.Points.reserve(points.size());
        for (const auto& p : points) _spline.Points.push_back(Convert(p, m));
    }
    Rebuild();
}

SplinePoint SplineComponent::GetPoint(int index, SplineSpace space) const {
    if (index < 0 || index >= PointCount()) return {};
    const SplinePoint& p = _spline.Points[static_cast<size_t>(index)];
    return space == SplineSpace::Local ? p : Convert(p, GetTransform().LocalToWorldMatrix());
}

void SplineComponent::SetPoint(int index, const SplinePoint& point, SplineSpace space) {
    if (index < 0 || index >= PointCount()) return;
    _spline.Points[static_cast<size_t>(index)] =
        space == SplineSpace::Local ? point : Convert(point, GetTransform().WorldToLocalMatrix());
    Rebuild();
}

void SplineComponent::Rebuild() {
    _builtWith = GetTransform().LocalToWorldMatrix();
    _data->Build(_spline, _builtWith);
    _built = true;
}

void SplineComponent::SyncTransform() {
    // The flag is needed for an object at the identity: its matrix equals the initial _builtWith,
    // so the comparison alone would not trigger a first build.
    if (!_built || GetTransform().LocalToWorldMatrix() != _builtWith) Rebuild();
}

SplineSampleSet SplineComponent::Samples() {
    SyncTransform();
    return SplineSampleSet(_data);
}

} // namespace Engine
