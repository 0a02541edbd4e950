#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Engine {

class Camera;
class GameObject;

// An axis-aligned rectangle: position of the lower-left corner and size.
struct UiRect {
    float X = 0, Y = 0, Width = 0, Height = 0;

    Vector2 Min() const { return {X, Y}; }
    Vector2 Max() const { return {X + Width, Y + Height}; }
    Vector2 Size() const { return {Width, Height}; }
    Vector2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    bool Contains(const Vector2& p) const { return p.x >= X && p.y >= Y && p.x <= X + Width && p.y <= Y + Height; }
    bool operator==(const UiRect&) const = default;
};

// The rectangle of a UI element, placed relative to its parent's rectangle.
//
// Anchors (0..1 of the parent's rectangle) say where the element's corners are pinned; the
// size delta is the element's size beyond the anchored span; the pivot (0..1 of the element)
// is the point the anchored position moves and the element scales and turns about. The
// anchored position is the pivot's offset from the anchor reference point.
//
// The object's Transform stays the truth for placement: the anchored position is kept in step
// with its local position, so code that moves the Transform directly (tweens, particles) moves
// the rectangle too. When the parent's rectangle changes, or the object moves to another
// parent, the element keeps its anchored position and its local position follows.
class RectTransform : public Behaviour<RectTransform> {
public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(const Vector2& value);
    void SetAnchorMax(const Vector2& value);
    void SetAnchors(const Vector2& min, const Vector2& max);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(const Vector2& value);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vector2& value);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& value);
    // Lower-left and upper-right corners relative to their anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);

    // The rectangle in local space (the pivot at the origin).
    UiRect Rect() const;
    Vector2 Size() const { return Rect().Size(); }
    // Corners in local / world space: lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    // Pins the element to one edge of its parent: inset from that edge, size along its axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Sets the size along an axis keeping the anchors (the size delta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The parent's RectTransform, or null.
    RectTransform* ParentRect() const;

    // Maps a screen point (pixels, y up) onto the rectangle's plane in local space. The camera
    // is the canvas' camera; null for overlay canvases, whose world space is the screen. False
    // when the point's ray misses the plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint, const Camera* camera);
    // Screen point of a world point: the camera's projection, or the point itself without one.
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);

    // Brings the local position in step after the parent's rectangle changed or the object moved
    // to another parent. Reads and writes do it themselves; the canvas does it each frame for
    // the whole tree.
    void Sync() const;
    // Sync for this element and every element below it, parents first.
    void SyncTree() const;

    // Set by layout groups and scroll views: a layout pass is owed. See LayoutRebuilder.
    void MarkLayoutForRebuild();

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;
    void Write(const Vector2& anchored) const;
    void AfterRectChange();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    // The anchored position and what it was last written as (local position, anchor reference).
    mutable Vector2 _anchored{0.0f};
    mutable Vector2 _writtenLocal{0.0f};
    mutable Vector2 _writtenReference{0.0f};
    mutable bool _written = false;
};

} // namespace Engine
