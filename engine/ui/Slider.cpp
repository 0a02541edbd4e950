/*
 * Keeps a value inside a range and moves a fill and a handle to match it. New values, a new range
 * and a change of rounding all go through Set, which clamps, stores, refreshes the visuals and
 * only then may fire the event. Presses and drags become a 0 to 1 fraction of the area, mirrored
 * for reversed directions, and end in the same Set.
 */
#include "engine/ui/Slider.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace Engine {

Slider::Slider(const Slider& other)
    : Behaviour<Slider, Selectable>(other), FillRect(other.FillRect), HandleRect(other.HandleRect),
      Direction(other.Direction), _min(other._min), _max(other._max), _value(other._value),
      _wholeNumbers(other._wholeNumbers) {}

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
}

// The ends may be given in either order, so they are sorted first: std::clamp needs its lower
// bound not to exceed its upper one.
float Slider::Clamp(float value) const {
    float v = std::clamp(value, std::min(_min, _max), std::max(_min, _max));
    return _wholeNumbers ? std::round(v) : v;
}

// A range of no length reads as 0, since there is nothing to divide by.
float Slider::NormalizedValue() const {
    if (Mathf::Approximately(_min, _max)) return 0.0f;
    return Mathf::InverseLerp(_min, _max, _value);
}

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(_min, _max, value)); }

void Slider::Set(float value, bool notify) {
    float v = Clamp(value);
    bool changed = v != _value;
    _value = v;
    // Runs even when the value is unchanged, because the range may have moved: 5 in 0 to 10 sits
    // at 0.5, but in 0 to 20 at 0.25. It also precedes the event, so listeners see the new state.
    UpdateVisuals();
    if (changed && notify) OnValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    bool reverse = Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
    int axis = (Direction == SliderDirection::LeftToRight || Direction == SliderDirection::RightToLeft) ? 0 : 1;
    if (RectTransform* fill = FillRect.Get()) {
        auto* image = fill->GetComponent<Image>();
        Vector2 min(0.0f), max(1.0f);
        if (image && image->Type == ImageType::Filled) {
            image->SetFillAmount(n);
        } else if (reverse) {
            // Right to left at n = 0.3 the fill spans anchors 0.7 to 1.
            min[axis] = 1.0f - n;
        } else {
            max[axis] = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = HandleRect.Get()) {
        Vector2 min(0.0f), max(1.0f);
        // Equal anchors on the value's axis pin the handle to a point; on the other axis it
        // stretches.
        min[axis] = max[axis] = reverse ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& eventData) {
    // The area the value spans: the fill's container, else the handle's, else the slider.
    RectTransform* area = nullptr;
    if (RectTransform* fill = FillRect.Get()) area = fill->ParentRect();
    if (!area)
        if (RectTransform* handle = HandleRect.Get()) area = handle->ParentRect();
    if (!area) area = &RectTransform::Of(GetGameObject());
    Vector2 local;
    if (!RectTransform::ScreenPointToLocalPointInRectangle(*area, eventData.Position, eventData.PressEventCamera, local))
        return;
    UiRect r = area->Rect();
    int axis = (Direction == SliderDirection::LeftToRight || Direction == SliderDirection::RightToLeft) ? 0 : 1;
    float size = axis == 0 ? r.Width : r.Height;
    if (size <= 0) return;
    // Local coordinates need not start at the rectangle's corner, so its minimum is subtracted. A
    // pointer dragged past an end gives exactly 0 or 1.
    float n = Mathf::Clamp01((local[axis] - r.Min()[axis]) / size);
    if (Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (IsInteractable()) UpdateFromPointer(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.UseDragThreshold = false; }

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) UpdateFromPointer(eventData);
}

void Slider::OnEnable() { UpdateVisuals(); }

} // namespace Engine
