#pragma once

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <vector>

namespace Engine {

// A camera-facing strip through points; colour and width blend from start to end.
class LineRenderer : public Behaviour<LineRenderer, Renderer> {
public:
    bool UseWorldSpace = true; // otherwise the points are in the object's space
    bool Loop = false;
    Color StartColor = Color::White();
    Color EndColor = Color::White();
    float StartWidth = 0.1f;
    float EndWidth = 0.1f;
    std::shared_ptr<Texture2D> Texture;
    BlendMode Blend = BlendMode::Transparent;

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& position); // out of range: ignored
    Vector3 GetPosition(int index) const;                 // out of range: zero
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
    const std::vector<Vector3>& Positions() const { return _positions; }

    void Collect(RenderFrame& frame) override;

private:
    std::vector<Vector3> _positions;
};

// A strip left behind by a moving object: a point is added whenever the object has moved
// MinVertexDistance since the last one, and points older than Time seconds (scaled game time)
// fall away. Emitting off stops adding points; Clear drops them all.
class TrailRenderer : public Behaviour<TrailRenderer, Renderer> {
public:
    float Time = 0.5f;
    float MinVertexDistance = 0.1f;
    bool Emitting = true;
    Color StartColor = Color::White();
    Color EndColor = Color::White().WithAlpha(0.0f);
    float StartWidth = 0.3f;
    float EndWidth = 0.0f;
    std::shared_ptr<Texture2D> Texture;
    BlendMode Blend = BlendMode::Transparent;

    // Drops every point (reported to the backend as "TrailClear").
    void Clear();
    int PositionCount() const { return static_cast<int>(_points.size()); }
    Vector3 GetPosition(int index) const;

    void Advance(float deltaTime, float unscaledDeltaTime) override;
    void Collect(RenderFrame& frame) override;
    void OnEnable() override;

private:
    struct Point {
        Vector3 Position;
        double Born;
    };
    std::vector<Point> _points;
    double _age = 0; // game seconds this trail has run
};

} // namespace Engine
