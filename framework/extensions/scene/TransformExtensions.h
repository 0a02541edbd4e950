#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::Extensions {

// One-coordinate helpers on a transform: positions and rotations are world ones unless the name says
// Local, rotations are Euler angles in degrees. Angles are read back in 0..360; a setter that keeps the
// other angles writes them back as read, which may differ from the angles last written (one rotation
// has several Euler forms).
class TransformExtensions {
public:
    static void SetX(Engine::Transform& transform, float x);
    static void SetY(Engine::Transform& transform, float y);
    static void SetZ(Engine::Transform& transform, float z);
    static void SetXY(Engine::Transform& transform, float x, float y);
    static void SetXZ(Engine::Transform& transform, float x, float z);
    static void SetLocalX(Engine::Transform& transform, float x);
    static void SetLocalY(Engine::Transform& transform, float y);
    static void SetLocalZ(Engine::Transform& transform, float z);
    static void SetLocalXY(Engine::Transform& transform, float x, float y);
    static void SetLocalXZ(Engine::Transform& transform, float x, float z);

    static void AddX(Engine::Transform& transform, float x);
    static void AddY(Engine::Transform& transform, float y);
    static void AddZ(Engine::Transform& transform, float z);
    static void AddXY(Engine::Transform& transform, float x, float y);
    static void AddLocalX(Engine::Transform& transform, float x);
    static void AddLocalY(Engine::Transform& transform, float y);
    static void AddLocalZ(Engine::Transform& transform, float z);
    static void AddLocalXY(Engine::Transform& transform, float x, float y);

    static void SetAnchoredX(Engine::RectTransform& transform, float x);
    static void SetAnchoredY(Engine::RectTransform& transform, float y);
    static void SetAnchoredXY(Engine::RectTransform& transform, float x, float y);

    // Local scale.
    static void SetScale(Engine::Transform& transform, float value);
    static void SetScale(Engine::Transform& transform, float x, float y, float z);
    static void SetScaleX(Engine::Transform& transform, float x);
    static void SetScaleY(Engine::Transform& transform, float y);
    static void SetScaleZ(Engine::Transform& transform, float z);
    static void SetScaleXY(Engine::Transform& transform, float x, float y);
    // The x component of the local scale.
    static float GetScale(const Engine::Transform& transform);

    static void SetRotation(Engine::Transform& transform, const Engine::Vector3& rotation);
    static void SetRotation(Engine::Transform& transform, float x, float y, float z);
    static void SetRotationX(Engine::Transform& transform, float x);
    static void SetRotationY(Engine::Transform& transform, float y);
    static void SetRotationZ(Engine::Transform& transform, float z);
    static void SetRotationXY(Engine::Transform& transform, float x, float y);
    static void AddRotationX(Engine::Transform& transform, float x);
    static void AddRotationY(Engine::Transform& transform, float y);
    static void AddRotationZ(Engine::Transform& transform, float z);

    static void SetLocalRotation(Engine::Transform& transform, const Engine::Vector3& rotation);
    static void SetLocalRotation(Engine::Transform& transform, float x, float y, float z);
    static void SetLocalRotationX(Engine::Transform& transform, float x);
    static void SetLocalRotationY(Engine::Transform& transform, float y);
    static void SetLocalRotationZ(Engine::Transform& transform, float z);
    static void SetLocalRotationXY(Engine::Transform& transform, float x, float y);
    static void AddLocalRotation(Engine::Transform& transform, const Engine::Vector3& rotation);
    static void AddLocalRotationX(Engine::Transform& transform, float x);
    static void AddLocalRotationY(Engine::Transform& transform, float y);
    static void AddLocalRotationZ(Engine::Transform& transform, float z);

    static Engine::Vector3 GetRotation(const Engine::Transform& transform);
    static float GetRotationX(const Engine::Transform& transform);
    static float GetRotationY(const Engine::Transform& transform);
    static float GetRotationZ(const Engine::Transform& transform);
    static Engine::Vector3 GetLocalRotation(const Engine::Transform& transform);
    static float GetLocalRotationX(const Engine::Transform& transform);
    static float GetLocalRotationY(const Engine::Transform& transform);
    static float GetLocalRotationZ(const Engine::Transform& transform);

    // Destroys the object of every child, the last child first: at once in the editor, at the end of
    // the frame otherwise.
    static void RemoveChildren(Engine::Transform& transform);
};

} // namespace Corvane::Extensions
