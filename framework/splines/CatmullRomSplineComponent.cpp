/*
 * Holds editable settings apart from the sampled spline: edits take effect when Recalculate hands
 * them over, and the drawing methods read just the samples. Drawing adds the object's position but
 * ignores its rotation and scale.
 */
#include "framework/splines/CatmullRomSplineComponent.h"

#include "engine/render/DebugDraw.h"
#include "engine/scene/Transform.h"

namespace Corvane::Splines::Components {

using Engine::Vector3;

const Vector3& CatmullRomSplineComponent::GetControlPoint(int index) const {
    return _controlPoints.at(static_cast<size_t>(index));
}

void CatmullRomSplineComponent::SetControlPoint(int index, const Vector3& point) {
    _controlPoints.at(static_cast<size_t>(index)) = point;
}

void CatmullRomSplineComponent::Recalculate() {
    // Setup throws on an empty list, so that case is skipped and the former samples stay. A
    // resolution below 2 still throws from here.
    if (!_controlPoints.empty()) _spline.Setup(_controlPoints, _resolution, _isClosed);
}

void CatmullRomSplineComponent::Start() {
    Recalculate();
    DrawSpline();
}

void CatmullRomSplineComponent::DrawSpline() const {
    const auto& points = _spline.GetPoints();
    const Vector3 offset = GetTransform().Position();
    for (size_t i = 0; i < points.size(); ++i) {
        // Joins neighbouring samples; the closing line depends on the sampled spline's flag, not
        // on this component's possibly newer setting.
        if (i + 1 < points.size())
            Engine::DebugDraw::Line(points[i].Position + offset, points[i + 1].Position + offset, _color);
        else if (_spline.IsClosed())
            Engine::DebugDraw::Line(points[i].Position + offset, points[0].Position + offset, _color);
    }
}

void CatmullRomSplineComponent::DrawNormals(float extrusion, const Engine::Color& color) const {
    const Vector3 offset = GetTransform().Position();
    // Sampled normals are 0.5 long, so an extrusion of 2 draws a line of length 1.
    for (const auto& point : _spline.GetPoints())
        Engine::DebugDraw::Line(point.Position + offset, point.Position + offset + point.Normal * extrusion, color);
}

void CatmullRomSplineComponent::DrawTangents(float extrusion, const Engine::Color& color) const {
    const Vector3 offset = GetTransform().Position();
    for (const auto& point : _spline.GetPoints())
        Engine::DebugDraw::Line(point.Position + offset, point.Position + offset + point.Tangent * extrusion, color);
}

} // namespace Corvane::Splines::Components
