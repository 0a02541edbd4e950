#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A box of `Size` around `Center`, in the object's frame (scaled with it).
class BoxCollider final : public Behaviour<BoxCollider, Collider> {
public:
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center) { _center = center; ShapeChanged(); }
    const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& size) { _size = size; ShapeChanged(); }

    ShapeSpec Shape() const override {
        ShapeSpec s;
        s.Kind = ShapeKind::Box;
        s.Center = _center;
        s.Size = _size;
        return s;
    }

private:
    Vector3 _center{0.0f};
    Vector3 _size{1.0f};
};

} // namespace Engine
