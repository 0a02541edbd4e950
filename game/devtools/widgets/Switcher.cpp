/*
 * Drives an on/off switch whose knob slides between two mirrored places while the background
 * changes colour. A press flips IsEnabled at once, tells the listeners, then starts a coroutine
 * that animates from the current look to the new state's. _isLocked is set while the slide runs
 * and makes further presses void. SetValue reaches the same end look directly, and OnDisable uses
 * it to finish a slide that was cut short.
 */
#include "game/devtools/widgets/Switcher.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/Easing.h"
#include "framework/animation/Tweener.h"

#include <algorithm>

namespace Game {

float Switcher::KnobPosition(bool on) const {
    const Engine::RectTransform* rect = _rectTransform.Get();
    const float width = rect ? rect->SizeDelta().x : 0.0f;
    const float size = static_cast<float>(_circleSize);
    // With a width of 200 and a circle of 80 this is 40 + (100 - 80) / 2 = 50: the knob's edge
    // lies at 90, 10 short of the end. Without a rectangle the width is 0 and both states give 0.
    const float x = size * 0.5f + (width * 0.5f - size) * 0.5f;
    return on ? x : -x;
}

void Switcher::SetValue(bool value) {
    IsEnabled = value;
    if (Engine::RectTransform* knob = _circleTransform.Get()) {
        Engine::Vector2 position = knob->AnchoredPosition();
        position.x = KnobPosition(value);
        knob->SetAnchoredPosition(position);
    }
    if (Engine::Image* image = _image.Get()) image->SetColor(value ? _enabledColor : _disabledColor);
}

void Switcher::SetText(const std::string& text) {
    if (Engine::Label* label = _textField.Get()) label->SetText(text);
}

void Switcher::OnPointerDown(Engine::PointerEventData&) {
    if (_isLocked) return;
    IsEnabled = !IsEnabled;
    // Listeners run before the slide starts and already find IsEnabled at its new value.
    Changed.Invoke(IsEnabled);
    const Engine::RectTransform* knob = _circleTransform.Get();
    const Engine::Image* image = _image.Get();
    const float startX = knob ? knob->AnchoredPosition().x : 0.0f;
    const Engine::Color startColor = image ? image->GetColor() : _disabledColor;
    StartCoroutine(SwitchRoutine(startX, KnobPosition(IsEnabled), startColor, IsEnabled ? _enabledColor : _disabledColor));
}

Engine::Routine Switcher::SwitchRoutine(float startX, float endX, Engine::Color startColor, Engine::Color endColor) {
    _isLocked = true;
    // The tween's callback goes through this handle, not `this`, so it can tell when the switch is
    // gone.
    Engine::Handle<Switcher> self(this);
    Engine::Routine tween = Corvane::Animation::Tweener::Tween(
        _switchTime, [](float p) { return Corvane::Animation::DataTypes::Easing::QuadOut(p); }, [self, startX, endX, startColor, endColor](float ratio) {
            Switcher* switcher = self.Get();
            if (!switcher) return;
            const float e = std::clamp(ratio, 0.0f, 1.0f);
            if (Engine::RectTransform* knob = switcher->_circleTransform.Get()) {
                Engine::Vector2 position = knob->AnchoredPosition();
                // From -50 to 50, an e of 0.75 puts the knob at 25.
                position.x = startX + e * (endX - startX);
                knob->SetAnchoredPosition(position);
            }
            if (Engine::Image* image = switcher->_image.Get()) image->SetColor(Engine::Color::LerpUnclamped(startColor, endColor, e));
        });
    co_await std::move(tween);
    _isLocked = false;
}

void Switcher::OnDisable() {
    if (!_isLocked) return;
    _isLocked = false;
    // IsEnabled took its new value at the press, so it names the place the slide was heading for.
    SetValue(IsEnabled);
}

void Switcher::OnCloned(const Engine::CloneMap& map) {
    // The copy constructor took over the source's handles; without remapping, the clone would move
    // and colour the original's parts.
    _textField = map.Remap(_textField);
    _circleTransform = map.Remap(_circleTransform);
    _image = map.Remap(_image);
    _rectTransform = map.Remap(_rectTransform);
}

} // namespace Game
