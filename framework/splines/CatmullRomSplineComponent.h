#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "framework/splines/CatmullRomSpline.h"

#include <vector>

namespace Corvane::Splines::Components {

// A Catmull-Rom spline placed in a scene and drawn with debug lines (offset by the object's
// world position), which show only where debug drawing is on. Samples it on its first frame.
class CatmullRomSplineComponent : public Engine::Behaviour<CatmullRomSplineComponent> {
public:
    int Resolution() const { return _resolution; }
    void SetResolution(int resolution) { _resolution = resolution; }
    bool IsClosed() const { return _isClosed; }
    void SetIsClosed(bool isClosed) { _isClosed = isClosed; }
    const Engine::Color& LineColor() const { return _color; }
    void SetColor(const Engine::Color& color) { _color = color; }
    const std::vector<Engine::Vector3>& ControlPoints() const { return _controlPoints; }
    void SetControlPoints(std::vector<Engine::Vector3> points) { _controlPoints = std::move(points); }

    int ControlPointsCount() const { return static_cast<int>(_controlPoints.size()); }
    // Read and write the list; they do not resample (Recalculate does).
    const Engine::Vector3& GetControlPoint(int index) const;
    void SetControlPoint(int index, const Engine::Vector3& point);

    void Recalculate();
    const DataTypes::CatmullRomSpline& Spline() const { return _spline; }

    void DrawSpline() const;
    void DrawNormals(float extrusion, const Engine::Color& color) const;
    void DrawTangents(float extrusion, const Engine::Color& color) const;
    // What an editor's gizmo pass calls.
    void OnDrawGizmos() const { DrawSpline(); }

    void Start() override;

private:
    int _resolution = 16;
    bool _isClosed = false;
    std::vector<Engine::Vector3> _controlPoints{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}};
    Engine::Color _color = Engine::Color::White();
    DataTypes::CatmullRomSpline _spline;
};

} // namespace Corvane::Splines::Components
