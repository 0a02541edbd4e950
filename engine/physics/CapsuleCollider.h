#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A capsule around `Center` along the axis `Direction` (0 x, 1 y, 2 z); `Height` counts both
// caps, so a height below twice the radius gives a sphere.
class CapsuleCollider final : public Behaviour<CapsuleCollider, Collider> {
public:
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center) { _center = center; ShapeChanged(); }
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; ShapeChanged(); }
    float Height() const { return _height; }
    void SetHeight(float height) { _height = height; ShapeChanged(); }
    int Direction() const { return _direction; }
    void SetDirection(int direction) { _direction = direction < 0 || direction > 2 ? 1 : direction; ShapeChanged(); }

    ShapeSpec Shape() const override {
        ShapeSpec s;
        s.Kind = ShapeKind::Capsule;
        s.Center = _center;
        s.Radius = _radius;
        s.Height = _height;
        s.Direction = _direction;
        return s;
    }

private:
    Vector3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace Engine
