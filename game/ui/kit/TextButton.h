#pragma once

#include "engine/math/Vector.h"
#include "game/ui/kit/SimpleButton.h"

#include <string>

namespace Engine {
class Label;
class RectTransform;
} // namespace Engine

namespace Game {

// A button with a label and, when its layout is on, a width that follows the label:
// W = left margin + label width + right margin, the label's x = right margin + width / 2 - W / 2
// in whole units (so with unequal margins the label sits off centre; the content gives equal
// ones). A text set while the button is inactive is laid out at its next enable.
class TextButton : public Engine::Behaviour<TextButton, SimpleButton> {
public:
    TextButton() = default;
    TextButton(const TextButton& other) = default;

    // Set when the view is built (the editor's fields).
    Engine::Handle<Engine::Label> _textField;
    std::string _text;
    float _disabledTextAlpha = 0.5f;
    bool _isLayoutEnabled = false;
    Engine::Handle<Engine::RectTransform> _rectTransform;
    int _marginLeft = 0;
    int _marginRight = 0;

    void SetText(const std::string& text, bool shouldDisableBold);
    // The label's text; empty without a label.
    std::string Text() const;
    // World position of the button's rectangle; zero without one.
    Engine::Vector3 Position() const;
    void ForceUpdateLayout();
    virtual void UpdateLayout();
    void UpdateState() override;

    bool IsDirty() const { return _isDirty; }
    int TextWidth() const { return _textWidth; }

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnableHook() override;
    // The label's rendered width rounded up; 0 without a label.
    int MeasureText() const;

    bool _isDirty = false;
    int _textWidth = 0;
};

} // namespace Game
