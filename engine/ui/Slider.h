#pragma once

#include "engine/scene/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

// A value between MinValue and MaxValue shown by a fill rectangle (its anchors follow the value,
// or its fill amount when it is a filled image) and a handle; the player sets it by pressing
// or dragging along it while it is interactable.
class Slider : public Behaviour<Slider, Selectable>,
               public IPointerDownHandler,
               public IInitializePotentialDragHandler,
               public IDragHandler {
public:
    enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Handle<RectTransform> FillRect;
    Handle<RectTransform> HandleRect;
    SliderDirection Direction = SliderDirection::LeftToRight;
    UiEvent<float> OnValueChanged;

    Slider() = default;
    Slider(const Slider& other);

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);

    float Value() const { return _value; }
    // Clamped (and rounded with whole numbers); fires OnValueChanged when it changed.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEnable() override;

    // Puts the fill and the handle where the value says.
    void UpdateVisuals();

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateFromPointer(const PointerEventData& eventData);

    float _min = 0.0f, _max = 1.0f, _value = 0.0f;
    bool _wholeNumbers = false;
};

} // namespace Engine
