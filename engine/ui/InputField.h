#pragma once

#include "engine/scene/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace Engine {

class Label;

// A one-line text entry. A press on it takes the keyboard focus (the event system's selected
// object); typed text goes in at the caret, Backspace / Delete / arrows / Home / End edit,
// Enter (or a press elsewhere) ends the edit. CharacterLimit counts characters (code points),
// 0 for none; text beyond it is cut off, also text set by code. The label shows the text
// (plain, tags are not read), the placeholder shows while it is empty.
class InputField : public Behaviour<InputField, Selectable>,
                   public IPointerDownHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler {
public:
    Handle<Label> TextComponent;
    Handle<Graphic> Placeholder;
    int CharacterLimit = 0;
    UiEvent<const std::string&> OnValueChanged;
    UiEvent<const std::string&> OnEndEdit;

    InputField() = default;
    InputField(const InputField& other);

    const std::string& Text() const { return _text; }
    // Cut to the limit; fires OnValueChanged when the text changed.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    void SetCharacterLimit(int limit);

    bool IsFocused() const { return _focused; }
    // Caret position in characters, 0..length.
    int CaretPosition() const { return _caret; }
    void SetCaretPosition(int position);
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(UiKey key) override;
    void Awake() override;
    void Update() override;

    // Caret x in the label's local space (for drawing the caret).
    float CaretLocalX() const;
    bool CaretVisible() const;

private:
    void Set(std::string text, bool notify);
    void Refresh();
    int Length() const;

    std::string _text;
    int _caret = 0;
    bool _focused = false;
    float _blink = 0.0f;
};

// The blinking caret of an input field, drawn on its label's object.
class InputCaret : public Behaviour<InputCaret, Graphic> {
public:
    Handle<InputField> Field;
    float Width = 3.0f;

    InputCaret() { RaycastTarget = false; }
    void Populate(UiMesh& mesh) const override;
};

} // namespace Engine
