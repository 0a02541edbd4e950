/*
 * Moves a content rectangle behind a viewport by dragging, springing back and coasting. The drag
 * handlers place the content from where it and the pointer stood when the drag began. LateUpdate
 * springs or coasts it while no drag is on, samples its velocity during one, and reports movement.
 * Both ask CalculateOffset, which compares content and view in the view's local space, for the
 * shift that closes a gap at an edge. _velocity links the two: a drag fills it, release leaves it,
 * and LateUpdate spends it.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps the division below finite when smoothTime is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without the call: for smoothTime 0.1 and deltaTime 0.02, x is 0.4 and
    // decay about 0.67. From 0 toward 10 at rest, that step reaches about 0.62.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // No overshoot past the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        // result equals target by now, so the velocity becomes zero and the next call starts from
        // rest.
        velocity = deltaTime > 0 ? (result - target) / deltaTime : 0.0f;
    }
    return result;
}

namespace {
// Resistance of an elastic pull: the further past the edge, the less the content follows.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0.0f;
    float s = std::fabs(overStretching);
    // Grows toward viewSize without reaching it, and keeps the sign. In a view of 400, a pull of
    // 100 past the edge shows as about 48.
    return (1.0f - 1.0f / (s * 0.55f / viewSize + 1.0f)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}
} // namespace

// Copies the settings only. Listeners, velocity and drag state start fresh, and with _hasPrevious
// false the copy's first LateUpdate takes its position as the baseline.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Behaviour<ScrollRect, Selectable>(other), Content(other.Content), Viewport(other.Viewport),
      Horizontal(other.Horizontal), Vertical(other.Vertical), Movement(other.Movement), Elasticity(other.Elasticity),
      Inertia(other.Inertia), DecelerationRate(other.DecelerationRate) {}

RectTransform& ScrollRect::ViewRect() const {
    if (RectTransform* v = Viewport.Get()) return *v;
    return RectTransform::Of(GetGameObject());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    UiRect r = ViewRect().Rect();
    return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* content = Content.Get();
    if (!content) return {};
    Vector3 corners[4];
    // World corners brought into the view's space take in scale and rotation between the two; the
    // box is the extent of all four.
    content->GetWorldCorners(corners);
    const Transform& view = ViewRect().GetTransform();
    Bounds b{Vector2(1e30f), Vector2(-1e30f)};
    for (auto& c : corners) {
        Vector3 local = view.InverseTransformPoint(c);
        b.Min = glm::min(b.Min, Vector2(local.x, local.y));
        b.Max = glm::max(b.Max, Vector2(local.x, local.y));
    }
    // Content smaller than the view behaves as if it filled it, around its pivot.
    Bounds view2 = ViewBounds();
    Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // With a view of 0 to 100, content from 60 to 100 and pivot 1, the excess of 60 all goes
        // below, giving 0 to 100. Small content thus rests where its pivot puts it.
        float excess = view2.Size()[axis] - b.Size()[axis];
        if (excess > 0) {
            b.Min[axis] -= excess * pivot[axis];
            b.Max[axis] += excess * (1.0f - pivot[axis]);
        }
    }
    return b;
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset(0.0f);
    if (Movement == MovementType::Unrestricted || !Content.Get()) return offset;
    Bounds view = ViewBounds(), content = ContentBounds();
    bool enabled[2] = {Horizontal, Vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        // The bounds are measured where the content is now, so delta must be relative to its
        // present position. For a view of 0 to 100, content ending at 50 gives an offset of 50.
        float min = content.Min[axis] + delta[axis], max = content.Max[axis] + delta[axis];
        if (min > view.Min[axis]) offset[axis] = view.Min[axis] - min;
        else if (max < view.Max[axis]) offset[axis] = view.Max[axis] - max;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = Content.Get();
    if (!content) return;
    Vector2 current = content->AnchoredPosition();
    // An axis that is switched off keeps its present value, whatever the caller worked out for it.
    if (!Horizontal) position.x = current.x;
    if (!Vertical) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

bool ScrollRect::ScreenToView(const PointerEventData& eventData, Vector2& local) const {
    return RectTransform::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.Position, eventData.PressEventCamera,
                                                             local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    (void)eventData;
    _velocity = Vector2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!IsInteractable() || !Content.Get()) return;
    // A failed mapping leaves _dragging false, so the following OnDrag calls do nothing.
    if (!ScreenToView(eventData, _pointerStart)) return;
    _contentStart = Content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || !IsInteractable() || !Content.Get()) return;
    Vector2 local;
    if (!ScreenToView(eventData, local)) return;
    // Working from the start values, not the last event, keeps the elastic damping from piling up
    // over a drag.
    Vector2 position = _contentStart + (local - _pointerStart);
    Vector2 offset = CalculateOffset(position - Content->AnchoredPosition());
    // Puts the content back at the edge; the elastic branch then lets it out again by the damped
    // distance.
    position += offset;
    if (Movement == MovementType::Elastic) {
        Vector2 viewSize = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    (void)eventData;
    // The velocity stays, for LateUpdate to coast on.
    _dragging = false;
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = Vector2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = Content.Get();
    if (!content) return;
    float dt = Time::UnscaledDeltaTime();
    Vector2 position = content->AnchoredPosition();
    if (!_hasPrevious) {
        _previousPosition = position;
        _hasPrevious = true;
    }
    if (dt > 0.0f) {
        Vector2 offset = CalculateOffset(Vector2(0.0f));
        if (!_dragging && (offset != Vector2(0.0f) || _velocity != Vector2(0.0f))) {
            for (int axis = 0; axis < 2; ++axis) {
                // Springing back comes before coasting, axis by axis: one axis can return to its
                // edge while the other still coasts.
                if (Movement == MovementType::Elastic && offset[axis] != 0) {
                    float speed = _velocity[axis];
                    float smooth = Elasticity;
                    position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smooth, dt);
                    if (std::fabs(speed) < 1.0f) speed = 0.0f;
                    _velocity[axis] = speed;
                } else if (Inertia) {
                    // The power makes decay independent of frame rate: at 0.135, half a second
                    // leaves about 37 % and two halves leave 13.5 %.
                    _velocity[axis] *= std::pow(DecelerationRate, dt);
                    if (std::fabs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
                    position[axis] += _velocity[axis] * dt;
                } else {
                    _velocity[axis] = 0.0f;
                }
            }
            // Checks the proposed position before it is written, so clamped content is not placed
            // past an edge even for one frame.
            if (Movement == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
            SetContentAnchoredPosition(position);
        }
        if (_dragging && Inertia) {
            Vector2 measured = (content->AnchoredPosition() - _previousPosition) / dt;
            // Blends over several frames: at dt 0.02 the new sample weighs 0.2, so holding still
            // before release drains the velocity.
            _velocity = glm::mix(_velocity, measured, std::min(1.0f, dt * 10.0f));
        }
    }
    Vector2 now = content->AnchoredPosition();
    if (now != _previousPosition) {
        // Stored before the listeners run, so content moved by a listener is noticed and reported
        // in the next LateUpdate.
        _previousPosition = now;
        OnValueChanged.Invoke(NormalizedPosition());
    }
}

float ScrollRect::GetNormalized(int axis) const {
    if (!Content.Get()) return 0.0f;
    Bounds view = ViewBounds(), content = ContentBounds();
    float hidden = content.Size()[axis] - view.Size()[axis];
    // Nothing is hidden, so there is no range to divide by; the answer is just which side the
    // content is on.
    if (hidden <= 0.0f) return view.Min[axis] > content.Min[axis] + 0.001f ? 1.0f : 0.0f;
    return (view.Min[axis] - content.Min[axis]) / hidden;
}

void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* content = Content.Get();
    if (!content) return;
    Bounds view = ViewBounds(), bounds = ContentBounds();
    float hidden = bounds.Size()[axis] - view.Size()[axis];
    // The inverse of GetNormalized: with a view from 0 to 100, content of 300 and value 0.25, the
    // content's lower end goes to -50. The value is not clamped, and a switched-off axis moves
    // too.
    float wantedMin = view.Min[axis] - value * hidden;
    float delta = wantedMin - bounds.Min[axis];
    if (std::fabs(delta) > 0.001f) {
        Vector2 p = content->AnchoredPosition();
        p[axis] += delta;
        content->SetAnchoredPosition(p);
        // Stops coasting on this axis, which would otherwise carry the content away from the
        // position just set.
        _velocity[axis] = 0.0f;
    }
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetNormalized(value.x, 0);
    SetNormalized(value.y, 1);
}

} // namespace Engine
