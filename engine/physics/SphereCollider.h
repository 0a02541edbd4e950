#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A sphere around `Center`; the radius scales with the largest axis of the object's scale.
class SphereCollider final : public Behaviour<SphereCollider, Collider> {
public:
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center) { _center = center; ShapeChanged(); }
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; ShapeChanged(); }

    ShapeSpec Shape() const override {
        ShapeSpec s;
        s.Kind = ShapeKind::Sphere;
        s.Center = _center;
        s.Radius = _radius;
        return s;
    }

private:
    Vector3 _center{0.0f};
    float _radius = 0.5f;
};

} // namespace Engine
