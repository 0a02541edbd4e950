#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace Engine {

enum class Space { World, Self };

// Placement of a game object: local position, rotation and scale relative to the parent, and
// the hierarchy (the game object owns its children; the transform reads and changes the tree).
// Left-handed, y up: Forward is +z, Right is +x, Up is +y of the object's rotation.
// Euler angles are degrees, applied about z, then x, then y, and read back in 0..360.
class Transform final : public Component {
public:
    Transform() = default;

    // Local placement.
    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position) { Assign(_localPosition, position); }
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale) { Assign(_localScale, scale); }
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // World placement.
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    // World scale as far as a scale can describe it (exact without skew).
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    // Turns the object so that its forward axis points along direction (with world up).
    void SetForward(const Vector3& direction);

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    // Points take position, rotation and scale; directions only rotation; vectors rotation and scale.
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vectors::Up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vectors::Up);

    // Hierarchy.
    Transform* Parent() const { return _parentTransform; }
    // Re-parents (null: becomes a root of its scene). worldPositionStays keeps the world
    // placement, otherwise the local values are kept. Under an object of another scene the
    // subtree moves into that scene. Parenting under itself or its own descendant is refused
    // with an error line.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const;
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/' ("a/b"); null when missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& parent) const; // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    // Every child becomes a root of the scene, keeping its world placement.
    void DetachChildren();

private:
    friend class GameObject;
    friend class Object;
    friend class World;

    // The world placement is kept once worked out: the matrix and rotation (and the inverse
    // matrix when asked for) stay valid until this transform or one above it changes, so that
    // reading a placement costs no walk up the parents. A change marks this transform and its
    // subtree stale; a stale transform has only stale descendants, so marking stops at the
    // first one already stale.
    void Changed();
    void Refresh() const;
    // Writes a local value; the kept placement goes stale only when the value differs (the UI
    // places its canvases and rectangles again at every update, mostly where they already are).
    template <class V>
    void Assign(V& field, const V& value) {
        if (field == value) return;
        field = value;
        Changed();
    }

    // The parent object's transform, kept beside the object's own parent link (set wherever that
    // link changes) so that placement reads need not go through the object.
    Transform* _parentTransform = nullptr;
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
    mutable Matrix4x4 _world{1.0f};
    mutable Matrix4x4 _worldInverse{1.0f};
    mutable Quaternion _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool _stale = true;
    mutable bool _inverseStale = true;
};

} // namespace Engine
