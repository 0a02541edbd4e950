/*
 * Turns lists of points into LineDrawItems with a position, colour and width for each point.
 * LineRenderer blends along the point index; TrailRenderer records where its object goes in
 * Advance and blends by the age of each point in Collect. Both emit nothing with fewer than two
 * points.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine {

// Growing keeps the existing points and puts new ones at the origin; a negative count empties the
// line.
void LineRenderer::SetPositionCount(int count) { _positions.resize(static_cast<size_t>(std::max(count, 0)), Vector3(0.0f)); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index >= 0 && static_cast<size_t>(index) < _positions.size()) _positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _positions.size()) return Vector3(0.0f);
    return _positions[static_cast<size_t>(index)];
}

void LineRenderer::Collect(RenderFrame& frame) {
    if (_positions.size() < 2) return;
    LineDrawItem& item = frame.AddLine();
    item.ObjectName = GetGameObject().Name();
    item.Kind = LineKind::Line;
    item.Loop = Loop;
    item.Texture = Texture;
    item.Blend = Blend;
    Matrix4x4 world = UseWorldSpace ? Matrix4x4(1.0f) : GetTransform().LocalToWorldMatrix();
    size_t n = _positions.size();
    for (size_t i = 0; i < n; ++i) {
        // The early return guarantees that n - 1 is at least 1. Three points get t = 0, 0.5 and 1,
        // whatever their spacing.
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        item.Points.push_back(Vector3(world * Vector4(_positions[i], 1.0f)));
        item.Colors.push_back(Color::Lerp(StartColor, EndColor, t));
        item.Widths.push_back(StartWidth + (EndWidth - StartWidth) * t);
    }
}

void TrailRenderer::Clear() {
    _points.clear();
    RenderSystem::NotifyEffect("TrailClear", GetGameObject().Name());
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _points.size()) return Vector3(0.0f);
    return _points[static_cast<size_t>(index)].Position;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    _points.clear(); // a trail re-enabled starts afresh instead of joining where it was
}

void TrailRenderer::Advance(float deltaTime, float) {
    _age += deltaTime;
    double oldest = _age - Time;
    // Expiry comes before the Emitting test, so a trail that stopped emitting still fades away.
    std::erase_if(_points, [&](const Point& p) { return p.Born < oldest; });
    if (!Emitting) return;
    Vector3 here = GetTransform().Position();
    float minSq = MinVertexDistance * MinVertexDistance;
    // Squared lengths avoid a root; the empty test must come first, as back() needs an element.
    if (_points.empty() || glm::dot(here - _points.back().Position, here - _points.back().Position) >= minSq)
        _points.push_back({here, _age});
}

void TrailRenderer::Collect(RenderFrame& frame) {
    // The head follows the object between recorded points while emitting.
    std::vector<Vector3> points;
    std::vector<double> born;
    for (auto& p : _points) {
        points.push_back(p.Position);
        born.push_back(p.Born);
    }
    if (Emitting && !points.empty()) {
        Vector3 here = GetTransform().Position();
        // A head resting on the last point would add a zero-length segment, so it is skipped.
        if (glm::dot(here - points.back(), here - points.back()) > 1e-10f) {
            points.push_back(here);
            born.push_back(_age);
        }
    }
    if (points.size() < 2) return;
    LineDrawItem& item = frame.AddLine();
    item.ObjectName = GetGameObject().Name();
    item.Kind = LineKind::Trail;
    item.Texture = Texture;
    item.Blend = Blend;
    // Oldest first: the end colour and width at the tail, the start ones at the head.
    for (size_t i = 0; i < points.size(); ++i) {
        // With Time 0.5, _age 2.0 and a point born at 1.75, t is 0.5, halfway to the end values. A
        // Time of zero or less cannot be divided by, so t stays 0 and the start values apply.
        float t = Time > 0 ? static_cast<float>(std::clamp((_age - born[i]) / Time, 0.0, 1.0)) : 0.0f;
        item.Points.push_back(points[i]);
        item.Colors.push_back(Color::Lerp(StartColor, EndColor, t));
        item.Widths.push_back(StartWidth + (EndWidth - StartWidth) * t);
    }
}

} // namespace Engine
