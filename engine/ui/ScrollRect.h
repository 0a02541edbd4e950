#pragma once

#include "engine/scene/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

// A content rectangle the player drags inside a viewport (the scroll view's own rectangle when
// no viewport is set), horizontally and/or vertically.
//
// Movement: Unrestricted lets the content go anywhere; Elastic lets it be pulled past the
// edges against a growing resistance and springs it back (in Elasticity seconds); Clamped keeps
// it inside. With Inertia the content coasts after a drag with the release velocity, which
// decays by DecelerationRate per second (0.135: to 13.5 % in one second) and stops below 1
// unit per second. The coasting runs in LateUpdate on unscaled time.
//
// Normalised positions run 0..1 along each axis: 0 shows the content's left / bottom end,
// 1 its right / top end.
class ScrollRect : public Behaviour<ScrollRect, Selectable>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> Content;
    Handle<RectTransform> Viewport;
    bool Horizontal = true;
    bool Vertical = true;
    MovementType Movement = MovementType::Elastic;
    float Elasticity = 0.1f;
    bool Inertia = true;
    float DecelerationRate = 0.135f;
    UiEvent<Vector2> OnValueChanged;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(const Vector2& velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = Vector2(0.0f); }
    bool IsDragging() const { return _dragging; }

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(const Vector2& value);
    float HorizontalNormalizedPosition() const { return GetNormalized(0); }
    float VerticalNormalizedPosition() const { return GetNormalized(1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(value, 1); }

    RectTransform& ViewRect() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 Min{0.0f}, Max{0.0f};
        Vector2 Size() const { return Max - Min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move (after moving by delta) to cover the view.
    Vector2 CalculateOffset(const Vector2& delta) const;
    float GetNormalized(int axis) const;
    void SetNormalized(float value, int axis);
    void SetContentAnchoredPosition(Vector2 position);
    bool ScreenToView(const PointerEventData& eventData, Vector2& local) const;

    Vector2 _velocity{0.0f};
    Vector2 _pointerStart{0.0f};
    Vector2 _contentStart{0.0f};
    Vector2 _previousPosition{0.0f};
    bool _dragging = false;
    bool _hasPrevious = false;
};

// Moves current toward target like a critically damped spring that takes about smoothTime
// seconds; velocity is kept between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

} // namespace Engine
