/*
 * Derives a UI rectangle from its parent's rectangle, anchors, pivot and size delta, and keeps the
 * Transform's local position in step with it. The anchored position is the offset from an anchor
 * reference point in the parent. Sync reconciles it with the Transform, using the local position
 * and reference remembered from the last write. Setters sync first, change their fields, then sync
 * the tree below, since children anchor to this rectangle. The static functions convert between
 * screen, world and local points.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

#include <cmath>

namespace Engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    // Looks at the direct parent alone; a plain Transform in between counts as having no parent
    // rectangle.
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->Size() : Vector2(0.0f);
}

UiRect RectTransform::Rect() const {
    // The anchors take a share of the parent and the size delta is added. Parent width 200,
    // anchors 0 to 1 and delta -20 give 180; with pivot 0.5, X is -90. Without a parent rectangle
    // the delta is the whole size.
    Vector2 size = ParentSize() * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return Vector2(0.0f);
    UiRect p = parent->Rect();
    // The pivot picks the point between the two anchors. For a parent from -100 to 100, anchors
    // 0.25 to 0.75 and pivot 0, the reference is -50. It depends on the parent's size and pivot,
    // not on its position.
    Vector2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return p.Min() + p.Size() * anchor;
}

void RectTransform::Sync() const {
    Vector3 local = GetTransform().LocalPosition();
    Vector2 local2(local.x, local.y);
    Vector2 reference = AnchorReference();
    if (!_written || local2 != _writtenLocal) {
        // First sight, or someone moved the Transform itself: the position is the truth.
        _anchored = local2 - reference;
        _writtenLocal = local2;
        _writtenReference = reference;
        _written = true;
    } else if (reference != _writtenReference) {
        // The parent's rectangle changed but the Transform was not moved, so the anchored position
        // is kept and the Transform follows. With anchored 10 and a reference going from 50 to 80,
        // local goes from 60 to 90.
        Write(_anchored);
    }
}

void RectTransform::SyncTree() const {
    Sync();
    Transform& t = GetTransform();
    // Below a child without a RectTransform, the nested rectangles are collected and synced
    // directly, so such a child does not cut them off.
    for (int i = 0; i < t.ChildCount(); ++i)
        if (auto* child = t.GetChild(i)->GetGameObject().GetComponent<RectTransform>())
            child->SyncTree();
        else
            for (auto* nested : t.GetChild(i)->GetGameObject().GetComponentsInChildren<RectTransform>(true)) nested->Sync();
}

void RectTransform::Write(const Vector2& anchored) const {
    Vector2 reference = AnchorReference();
    Vector2 local2 = reference + anchored;
    Transform& t = GetTransform();
    Vector3 local = t.LocalPosition();
    // Layout works in x and y, so the depth set on the Transform is kept.
    t.SetLocalPosition({local2.x, local2.y, local.z});
    _anchored = anchored;
    _writtenLocal = local2;
    _writtenReference = reference;
    _written = true;
}

void RectTransform::AfterRectChange() {
    // This element's anchor reference may have moved (anchors, pivot), and so may every
    // child's (the rectangle they anchor to changed).
    SyncTree();
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return _anchored;
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    Sync();
    Write(value);
}

void RectTransform::SetAnchorMin(const Vector2& value) { SetAnchors(value, _anchorMax); }
void RectTransform::SetAnchorMax(const Vector2& value) { SetAnchors(_anchorMin, value); }

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    if (min == _anchorMin && max == _anchorMax) return;
    // Takes in any outside move of the Transform against the old reference; after the anchors
    // change it would be measured against the new one. Moving both anchors from 0 to 1 in a parent
    // from -100 to 100 with anchored 10 then takes local from -90 to 110.
    Sync();
    _anchorMin = min;
    _anchorMax = max;
    AfterRectChange();
}

void RectTransform::SetPivot(const Vector2& value) {
    if (value == _pivot) return;
    Sync();
    _pivot = value;
    AfterRectChange();
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    if (value == _sizeDelta) return;
    Sync();
    // The element's own reference does not depend on its size, so it grows around its pivot in
    // place.
    _sizeDelta = value;
    AfterRectChange();
}

// The offsets are the distances of the lower-left and upper-right corners from their anchors; the
// anchored share of the size cancels out.
Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - _sizeDelta * _pivot; }
Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + _sizeDelta * (Vector2(1.0f) - _pivot); }

void RectTransform::SetOffsetMin(const Vector2& value) {
    Vector2 offset = value - OffsetMin();
    // Moves one corner while the opposite one stays. With delta 100, pivot 0.5 and anchored 0, the
    // offsets are -50 and 50; setting the minimum to -30 gives delta 80 and anchored 10, and the
    // maximum is still 50.
    Vector2 anchored = AnchoredPosition() + offset * (Vector2(1.0f) - _pivot);
    SetSizeDelta(_sizeDelta - offset);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    Vector2 offset = value - OffsetMax();
    Vector2 anchored = AnchoredPosition() + offset * _pivot;
    SetSizeDelta(_sizeDelta + offset);
    SetAnchoredPosition(anchored);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    UiRect r = Rect();
    // The order is lower-left, upper-left, upper-right, lower-right.
    corners[0] = {r.X, r.Y, 0.0f};
    corners[1] = {r.X, r.Y + r.Height, 0.0f};
    corners[2] = {r.X + r.Width, r.Y + r.Height, 0.0f};
    corners[3] = {r.X + r.Width, r.Y, 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    // Brings the local position up to date before the matrix is read.
    Sync();
    GetLocalCorners(corners);
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = Vector3(m * Vector4(corners[i], 1.0f));
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    Vector2 anchored = AnchoredPosition();
    Vector2 min = _anchorMin, max = _anchorMax, sizeDelta = _sizeDelta;
    // With both anchors on one edge the parent's size drops out, so the size delta is the size
    // itself. The other axis keeps its values.
    min[axis] = max[axis] = end ? 1.0f : 0.0f;
    sizeDelta[axis] = size;
    // Inset 10, size 40 and pivot 0.5 give 30 from the left or bottom edge and -30 from the right
    // or top edge, where inward is negative.
    anchored[axis] = end ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
    Sync();
    _anchorMin = min;
    _anchorMax = max;
    _sizeDelta = sizeDelta;
    // Stores the new anchored position against the new anchors before the tree is synced, which
    // would otherwise carry the old one over.
    Write(anchored);
    AfterRectChange();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 sizeDelta = _sizeDelta;
    // The inverse of Rect: for a wanted 150 in a parent of 200 with anchors 0 to 1, the delta is
    // -50.
    sizeDelta[i] = size - ParentSize()[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(sizeDelta);
}

void RectTransform::MarkLayoutForRebuild() { LayoutRebuilder::MarkLayoutForRebuild(*this); }

bool RectTransform::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                       const Camera* camera, Vector3& worldPoint) {
    rect.Sync();
    // Without a camera, screen pixels are world x and y, so the ray starts far in front of the
    // canvas and runs straight along z.
    Ray ray = camera ? camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f})
                     : Ray({screenPoint.x, screenPoint.y, -1.0e4f}, Vectors::Forward);
    const Transform& t = rect.GetTransform();
    Vector3 normal = t.TransformDirection(Vectors::Forward);
    Vector3 origin = t.Position();
    float denom = glm::dot(ray.Direction, normal);
    // A ray parallel to the rectangle's plane has no single hit point, and a negative distance
    // puts the plane behind the ray. Both return false and leave worldPoint untouched.
    if (std::fabs(denom) < 1e-8f) return false;
    float distance = glm::dot(origin - ray.Origin, normal) / denom;
    if (distance < 0.0f) return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                       const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    // Going through local space lets the caller compare with Rect even when the element is rotated
    // or scaled.
    Vector3 local = rect.GetTransform().InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                 const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.Rect().Contains(local);
}

Vector2 RectTransform::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

} // namespace Engine
