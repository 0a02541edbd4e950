#pragma once

#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventHandlers.h"
#include "framework/events/Signal.h"

#include <string>

namespace Engine {
class Image;
class Label;
class RectTransform;
} // namespace Engine

namespace Game {

// An animated on/off switch with a label: a press flips it, fires Changed with the new state
// and slides the knob over `_switchTime` (QuadOut) while the background fades to the state's
// colour; presses during the slide are ignored.
class Switcher : public Engine::Behaviour<Switcher>, public Engine::IPointerDownHandler {
public:
    // Set when the view is built.
    Engine::Handle<Engine::Label> _textField;
    int _circleSize = 80;
    float _switchTime = 0.15f;
    Engine::Handle<Engine::RectTransform> _circleTransform;
    Engine::Handle<Engine::Image> _image;
    Engine::Handle<Engine::RectTransform> _rectTransform;
    Engine::Color _enabledColor{0.30f, 0.78f, 0.40f, 1.0f};
    Engine::Color _disabledColor{0.55f, 0.57f, 0.62f, 1.0f};

    Switcher() = default;
    Switcher(const Switcher& other)
        : Behaviour(other), _textField(other._textField), _circleSize(other._circleSize), _switchTime(other._switchTime),
          _circleTransform(other._circleTransform), _image(other._image), _rectTransform(other._rectTransform),
          _enabledColor(other._enabledColor), _disabledColor(other._disabledColor), IsEnabled(other.IsEnabled) {}

    // Writing it only stores the flag.
    bool IsEnabled = false;
    Corvane::Signals::Signal<bool> Changed;

    bool IsLocked() const { return _isLocked; }
    // The state, the knob and the colour at once; no signal.
    void SetValue(bool value);
    void SetText(const std::string& text);
    // The knob's anchored x for a state: positive on, negated off.
    float KnobPosition(bool on) const;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    // A slide cut short by the object going away ends at once: the knob at its state's place,
    // the switch free again (its routine stops with the object).
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Routine SwitchRoutine(float startX, float endX, Engine::Color startColor, Engine::Color endColor);

    bool _isLocked = false;
};

} // namespace Game
