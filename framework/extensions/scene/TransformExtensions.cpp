/*
 * Edits single axes of a transform's position, rotation and scale, and empties it of children. The
 * axis setters and adders pass a small lambda to a Change helper, which reads the current vector,
 * edits a copy and writes it back; calls that supply all axes skip the read and write directly.
 * World and local versions differ just in the getter and setter they bind. No state is kept here,
 * so consecutive calls build on each other through the transform itself.
 */
#include "framework/extensions/scene/TransformExtensions.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <vector>

namespace Corvane::Extensions {

namespace {

// Reads a vector, lets edit change it, writes it back.
template <class Get, class Set, class Edit>
void Change(Get get, Set set, Edit edit) {
    // The value is a copy, so the edit has no effect on the transform until the set call. That
    // call runs once per change, even when the edit touches two axes.
    auto value = get();
    edit(value);
    set(value);
}

// World space. Under an unrotated, unscaled parent at x 10, setting x to 12 leaves the local x at
// 2.
void ChangePosition(Engine::Transform& t, auto edit) {
    Change([&] { return t.Position(); }, [&](const Engine::Vector3& v) { t.SetPosition(v); }, edit);
}
// Relative to the parent. With that same parent at x 10, setting the local x to 12 puts the object
// at world x 12 + 10 = 22.
void ChangeLocalPosition(Engine::Transform& t, auto edit) {
    Change([&] { return t.LocalPosition(); }, [&](const Engine::Vector3& v) { t.SetLocalPosition(v); }, edit);
}
// Scale is edited in local space alone; no world-scale variant exists among these helpers.
void ChangeLocalScale(Engine::Transform& t, auto edit) {
    Change([&] { return t.LocalScale(); }, [&](const Engine::Vector3& v) { t.SetLocalScale(v); }, edit);
}
// The edit works on the angles the transform reports, and one rotation can be written as several
// angle triples. The axes that the edit leaves alone are written back as reported, which need not
// match the numbers last set.
void ChangeEuler(Engine::Transform& t, auto edit) {
    Change([&] { return t.EulerAngles(); }, [&](const Engine::Vector3& v) { t.SetEulerAngles(v); }, edit);
}
// Same round trip as ChangeEuler, with angles relative to the parent.
void ChangeLocalEuler(Engine::Transform& t, auto edit) {
    Change([&] { return t.LocalEulerAngles(); }, [&](const Engine::Vector3& v) { t.SetLocalEulerAngles(v); }, edit);
}
// Works on a two-part vector, so an edit passed here can use x and y but not z.
void ChangeAnchored(Engine::RectTransform& t, auto edit) {
    Change([&] { return t.AnchoredPosition(); }, [&](const Engine::Vector2& v) { t.SetAnchoredPosition(v); }, edit);
}

} // namespace

void TransformExtensions::SetX(Engine::Transform& t, float x) { ChangePosition(t, [&](auto& v) { v.x = x; }); }
void TransformExtensions::SetY(Engine::Transform& t, float y) { ChangePosition(t, [&](auto& v) { v.y = y; }); }
void TransformExtensions::SetZ(Engine::Transform& t, float z) { ChangePosition(t, [&](auto& v) { v.z = z; }); }
// One read and one write for both axes; calling SetX and then SetY would move the object through
// an intermediate position.
void TransformExtensions::SetXY(Engine::Transform& t, float x, float y) {
    ChangePosition(t, [&](auto& v) { v.x = x; v.y = y; });
}
void TransformExtensions::SetXZ(Engine::Transform& t, float x, float z) {
    ChangePosition(t, [&](auto& v) { v.x = x; v.z = z; });
}
void TransformExtensions::SetLocalX(Engine::Transform& t, float x) { ChangeLocalPosition(t, [&](auto& v) { v.x = x; }); }
void TransformExtensions::SetLocalY(Engine::Transform& t, float y) { ChangeLocalPosition(t, [&](auto& v) { v.y = y; }); }
void TransformExtensions::SetLocalZ(Engine::Transform& t, float z) { ChangeLocalPosition(t, [&](auto& v) { v.z = z; }); }
void TransformExtensions::SetLocalXY(Engine::Transform& t, float x, float y) {
    ChangeLocalPosition(t, [&](auto& v) { v.x = x; v.y = y; });
}
void TransformExtensions::SetLocalXZ(Engine::Transform& t, float x, float z) {
    ChangeLocalPosition(t, [&](auto& v) { v.x = x; v.z = z; });
}

// The offset follows the world x axis, not the object's own facing.
void TransformExtensions::AddX(Engine::Transform& t, float x) { ChangePosition(t, [&](auto& v) { v.x += x; }); }
void TransformExtensions::AddY(Engine::Transform& t, float y) { ChangePosition(t, [&](auto& v) { v.y += y; }); }
void TransformExtensions::AddZ(Engine::Transform& t, float z) { ChangePosition(t, [&](auto& v) { v.z += z; }); }
void TransformExtensions::AddXY(Engine::Transform& t, float x, float y) {
    ChangePosition(t, [&](auto& v) { v.x += x; v.y += y; });
}
// The offset is measured in the parent's space, so a parent scaled by 2 turns a local step of 3
// into a world step of 6.
void TransformExtensions::AddLocalX(Engine::Transform& t, float x) { ChangeLocalPosition(t, [&](auto& v) { v.x += x; }); }
void TransformExtensions::AddLocalY(Engine::Transform& t, float y) { ChangeLocalPosition(t, [&](auto& v) { v.y += y; }); }
void TransformExtensions::AddLocalZ(Engine::Transform& t, float z) { ChangeLocalPosition(t, [&](auto& v) { v.z += z; }); }
void TransformExtensions::AddLocalXY(Engine::Transform& t, float x, float y) {
    ChangeLocalPosition(t, [&](auto& v) { v.x += x; v.y += y; });
}

void TransformExtensions::SetAnchoredX(Engine::RectTransform& t, float x) { ChangeAnchored(t, [&](auto& v) { v.x = x; }); }
void TransformExtensions::SetAnchoredY(Engine::RectTransform& t, float y) { ChangeAnchored(t, [&](auto& v) { v.y = y; }); }
// Both parts are supplied, so the old anchored position is not read.
void TransformExtensions::SetAnchoredXY(Engine::RectTransform& t, float x, float y) {
    t.SetAnchoredPosition({x, y});
}

// One value for all three axes, z included; SetScaleXY is the call that leaves z as it was.
void TransformExtensions::SetScale(Engine::Transform& t, float value) { t.SetLocalScale({value, value, value}); }
void TransformExtensions::SetScale(Engine::Transform& t, float x, float y, float z) { t.SetLocalScale({x, y, z}); }
void TransformExtensions::SetScaleX(Engine::Transform& t, float x) { ChangeLocalScale(t, [&](auto& v) { v.x = x; }); }
void TransformExtensions::SetScaleY(Engine::Transform& t, float y) { ChangeLocalScale(t, [&](auto& v) { v.y = y; }); }
void TransformExtensions::SetScaleZ(Engine::Transform& t, float z) { ChangeLocalScale(t, [&](auto& v) { v.z = z; }); }
void TransformExtensions::SetScaleXY(Engine::Transform& t, float x, float y) {
    ChangeLocalScale(t, [&](auto& v) { v.x = x; v.y = y; });
}
// Reads x alone, which stands for the whole scale when it is uniform. After a scale of (1, 2, 3)
// it returns 1.
float TransformExtensions::GetScale(const Engine::Transform& t) { return t.LocalScale().x; }

// All three angles are given, so no reported angles are mixed in; use this rather than three
// single-axis calls when the full orientation is known.
void TransformExtensions::SetRotation(Engine::Transform& t, const Engine::Vector3& rotation) { t.SetEulerAngles(rotation); }
void TransformExtensions::SetRotation(Engine::Transform& t, float x, float y, float z) { t.SetEulerAngles({x, y, z}); }
void TransformExtensions::SetRotationX(Engine::Transform& t, float x) { ChangeEuler(t, [&](auto& v) { v.x = x; }); }
void TransformExtensions::SetRotationY(Engine::Transform& t, float y) { ChangeEuler(t, [&](auto& v) { v.y = y; }); }
void TransformExtensions::SetRotationZ(Engine::Transform& t, float z) { ChangeEuler(t, [&](auto& v) { v.z = z; }); }
void TransformExtensions::SetRotationXY(Engine::Transform& t, float x, float y) {
    ChangeEuler(t, [&](auto& v) { v.x = x; v.y = y; });
}
// Adds to the angle reported now, not to a running total. Code that needs to count full turns has
// to keep its own sum.
void TransformExtensions::AddRotationX(Engine::Transform& t, float x) { ChangeEuler(t, [&](auto& v) { v.x += x; }); }
void TransformExtensions::AddRotationY(Engine::Transform& t, float y) { ChangeEuler(t, [&](auto& v) { v.y += y; }); }
void TransformExtensions::AddRotationZ(Engine::Transform& t, float z) { ChangeEuler(t, [&](auto& v) { v.z += z; }); }

// Relative to the parent: under a parent without rotation it gives the same result as SetRotation.
void TransformExtensions::SetLocalRotation(Engine::Transform& t, const Engine::Vector3& rotation) {
    t.SetLocalEulerAngles(rotation);
}
void TransformExtensions::SetLocalRotation(Engine::Transform& t, float x, float y, float z) {
    t.SetLocalEulerAngles({x, y, z});
}
void TransformExtensions::SetLocalRotationX(Engine::Transform& t, float x) { ChangeLocalEuler(t, [&](auto& v) { v.x = x; }); }
void TransformExtensions::SetLocalRotationY(Engine::Transform& t, float y) { ChangeLocalEuler(t, [&](auto& v) { v.y = y; }); }
void TransformExtensions::SetLocalRotationZ(Engine::Transform& t, float z) { ChangeLocalEuler(t, [&](auto& v) { v.z = z; }); }
void TransformExtensions::SetLocalRotationXY(Engine::Transform& t, float x, float y) {
    ChangeLocalEuler(t, [&](auto& v) { v.x = x; v.y = y; });
}
// Adds the angles axis by axis, which is not the same as applying one rotation after another.
// Reported angles of (10, 0, 0) plus (5, 20, 0) are written as (15, 20, 0).
void TransformExtensions::AddLocalRotation(Engine::Transform& t, const Engine::Vector3& rotation) {
    ChangeLocalEuler(t, [&](auto& v) { v += rotation; });
}
void TransformExtensions::AddLocalRotationX(Engine::Transform& t, float x) { ChangeLocalEuler(t, [&](auto& v) { v.x += x; }); }
void TransformExtensions::AddLocalRotationY(Engine::Transform& t, float y) { ChangeLocalEuler(t, [&](auto& v) { v.y += y; }); }
void TransformExtensions::AddLocalRotationZ(Engine::Transform& t, float z) { ChangeLocalEuler(t, [&](auto& v) { v.z += z; }); }

// The getters return the angles as the transform reports them, the same source that the
// single-axis setters and adders start from.
Engine::Vector3 TransformExtensions::GetRotation(const Engine::Transform& t) { return t.EulerAngles(); }
float TransformExtensions::GetRotationX(const Engine::Transform& t) { return t.EulerAngles().x; }
float TransformExtensions::GetRotationY(const Engine::Transform& t) { return t.EulerAngles().y; }
float TransformExtensions::GetRotationZ(const Engine::Transform& t) { return t.EulerAngles().z; }
Engine::Vector3 TransformExtensions::GetLocalRotation(const Engine::Transform& t) { return t.LocalEulerAngles(); }
float TransformExtensions::GetLocalRotationX(const Engine::Transform& t) { return t.LocalEulerAngles().x; }
float TransformExtensions::GetLocalRotationY(const Engine::Transform& t) { return t.LocalEulerAngles().y; }
float TransformExtensions::GetLocalRotationZ(const Engine::Transform& t) { return t.LocalEulerAngles().z; }

void TransformExtensions::RemoveChildren(Engine::Transform& t) {
    // The children are taken first: destroy hooks may add or move children while this runs.
    std::vector<Engine::Handle<Engine::GameObject>> children;
    // Nothing is destroyed during this loop, so the indexes stay valid while the handles are
    // gathered.
    for (int i = 0; i < t.ChildCount(); ++i) children.emplace_back(&t.GetChild(i)->GetGameObject());
    // Read once, so all children go the same way. In the editor they are gone when the call
    // returns; otherwise Destroy defers them to the end of the frame, and code that counts
    // children right afterwards may still find them. SceneObjectExtension::Clear destroys at once
    // in both cases.
    const bool immediate = Engine::Application::IsEditor();
    // Runs from the last child to the first, asking each handle at its turn rather than trusting a
    // pointer taken before the earlier children were destroyed.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (immediate) {
            Engine::Object::DestroyImmediate(it->Get());
        } else {
            Engine::Object::Destroy(it->Get());
        }
    }
}

} // namespace Corvane::Extensions
