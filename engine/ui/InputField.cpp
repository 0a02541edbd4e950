/*
 * Keeps one line of UTF-8 text and edits it from typed text, key presses and calls by other code.
 * Edits go through Set, which filters and cuts the text, clamps the caret, refreshes label and
 * placeholder, then reports a change. The caret counts code points and becomes a byte offset where
 * the string is cut or measured. Typing and keys need focus, and losing focus fires OnEndEdit.
 * InputCaret reads the same caret, focus and blink state when it draws.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// The byte offset of a character index.
size_t ByteOffset(const std::string& text, int index) {
    // Steps over UTF-8 continuation bytes (10xxxxxx), so a cut never splits a character: in "aéb"
    // index 2 gives byte 3. An index past the end gives the text's size, a negative one 0.
    size_t i = 0;
    for (int n = 0; n < index && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

std::string Encode(const std::vector<uint32_t>& codepoints) {
    std::string out;
    for (uint32_t c : codepoints) AppendUtf8(out, c);
    return out;
}
} // namespace

// Events, focus and blink time keep their defaults, so a copy starts unfocused and without the
// source's listeners.
InputField::InputField(const InputField& other)
    : Behaviour<InputField, Selectable>(other), TextComponent(other.TextComponent), Placeholder(other.Placeholder),
      CharacterLimit(other.CharacterLimit), _text(other._text), _caret(other._caret) {}

void InputField::Awake() {
    if (Label* label = TextComponent.Get()) {
        // Typed tags must show as plain characters, and CaretLocalX measures the text with rich
        // text off too.
        label->RichText = false;
        auto* caret = label->GetComponent<InputCaret>();
        if (!caret) caret = label->GetGameObject().AddComponent<InputCaret>();
        caret->Field = this;
        caret->SetColor(label->GetColor());
    }
    Refresh();
}

int InputField::Length() const { return static_cast<int>(CountCodepoints(_text)); }

void InputField::Set(std::string text, bool notify) {
    // Line breaks and other control characters have no place in a one-line field.
    auto codepoints = DecodeUtf8Text(text);
    codepoints.erase(std::remove_if(codepoints.begin(), codepoints.end(), [](uint32_t c) { return c < 0x20 || c == 0x7F; }),
                     codepoints.end());
    // The cut is made on code points, before encoding, so it cannot leave half a character.
    if (CharacterLimit > 0 && codepoints.size() > static_cast<size_t>(CharacterLimit)) codepoints.resize(CharacterLimit);
    std::string clean = Encode(codepoints);
    bool changed = clean != _text;
    _text = std::move(clean);
    // The new text may be shorter than the old caret position. This runs before the event, so
    // listeners see a valid caret.
    _caret = std::clamp(_caret, 0, Length());
    Refresh();
    if (changed && notify) OnValueChanged.Invoke(_text);
}

void InputField::SetCharacterLimit(int limit) {
    // Running the stored text through Set applies a lower limit at once: "hello" with limit 3
    // becomes "hel", and a caret at 5 moves to 3.
    CharacterLimit = std::max(0, limit);
    Set(_text, true);
}

void InputField::SetCaretPosition(int position) {
    _caret = std::clamp(position, 0, Length());
    _blink = 0.0f;
}

void InputField::Refresh() {
    if (Label* label = TextComponent.Get()) label->SetText(_text);
    if (Graphic* placeholder = Placeholder.Get()) placeholder->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    EventSystem::Current().SetSelectedGameObject(&GetGameObject());
    if (!_focused) OnSelect();
}

void InputField::DeactivateInputField() {
    if (EventSystem::Current().CurrentSelected() == &GetGameObject()) EventSystem::Current().SetSelectedGameObject(nullptr);
    // Covers the case where focus is still set after the selection was cleared; if OnDeselect
    // already ran, _focused is false and the edit does not end twice.
    if (_focused) OnDeselect();
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    (void)eventData;
    if (!IsInteractable()) return;
    ActivateInputField();
    // The caret goes to the end wherever the press landed, also when the field already had the
    // focus.
    SetCaretPosition(Length());
}

void InputField::OnSelect() {
    if (!IsInteractable()) return;
    _focused = true;
    _caret = Length();
    _blink = 0.0f;
}

void InputField::OnDeselect() {
    if (!_focused) return;
    // Cleared before the event, so a listener that deactivates the field again does not fire
    // OnEndEdit a second time.
    _focused = false;
    OnEndEdit.Invoke(_text);
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!_focused || !IsInteractable()) return;
    auto current = DecodeUtf8Text(_text);
    auto typed = DecodeUtf8Text(utf8);
    typed.erase(std::remove_if(typed.begin(), typed.end(), [](uint32_t c) { return c < 0x20 || c == 0x7F; }), typed.end());
    if (CharacterLimit > 0) {
        // The typed text is cut here rather than in Set, which would drop the tail of the existing
        // text. With limit 5, 3 characters present and 4 typed, room is 2 and the first two go in.
        size_t room = current.size() >= static_cast<size_t>(CharacterLimit) ? 0 : CharacterLimit - current.size();
        if (typed.size() > room) typed.resize(room);
    }
    if (typed.empty()) return;
    current.insert(current.begin() + _caret, typed.begin(), typed.end());
    // Moved before Set, whose clamp then works against the longer text.
    _caret += static_cast<int>(typed.size());
    Set(Encode(current), true);
    _blink = 0.0f;
}

void InputField::OnKey(UiKey key) {
    if (!_focused || !IsInteractable()) return;
    _blink = 0.0f;
    switch (key) {
    case UiKey::Backspace:
        if (_caret > 0) {
            // Caret 2 in "aéb" gives bytes 1 to 3, so both bytes of "é" go and the caret becomes
            // 1.
            size_t from = ByteOffset(_text, _caret - 1), to = ByteOffset(_text, _caret);
            std::string t = _text;
            t.erase(from, to - from);
            --_caret;
            Set(std::move(t), true);
        }
        break;
    case UiKey::Delete:
        if (_caret < Length()) {
            size_t from = ByteOffset(_text, _caret), to = ByteOffset(_text, _caret + 1);
            std::string t = _text;
            t.erase(from, to - from);
            Set(std::move(t), true);
        }
        break;
    case UiKey::Left: SetCaretPosition(_caret - 1); break;
    case UiKey::Right: SetCaretPosition(_caret + 1); break;
    case UiKey::Home: SetCaretPosition(0); break;
    case UiKey::End: SetCaretPosition(Length()); break;
    case UiKey::Enter:
    case UiKey::Escape: DeactivateInputField(); break;
    }
}

void InputField::Update() {
    // Unscaled time keeps the caret blinking while game time is slowed or stopped.
    if (_focused) _blink += Time::UnscaledDeltaTime();
    if (_focused && !IsInteractable()) DeactivateInputField();
}

// Shown for the first half of each second: 0.2 is visible, 0.7 hidden, 1.2 visible. Setting _blink
// to 0 therefore shows the caret at once after a key or edit.
bool InputField::CaretVisible() const { return _focused && std::fmod(_blink, 1.0f) < 0.5f; }

float InputField::CaretLocalX() const {
    const Label* label = TextComponent.Get();
    if (!label) return 0.0f;
    TextSettings s;
    s.FontSize = label->FontSize;
    s.RichText = false;
    s.Bold = HasStyle(label->Style, FontStyles::Bold);
    float full = TextGenerator::Measure(_text, s).Width;
    float before = TextGenerator::Measure(_text.substr(0, ByteOffset(_text, _caret)), s).Width;
    UiRect r = label->GetRectTransform().Rect();
    // The free width is shared out by the alignment, then the text before the caret is added. With
    // X -100, width 200, text 80, fraction 0.5 and 30 before the caret: -100 + 60 + 30 = -10.
    return r.X + (r.Width - full) * AnchorFraction(label->Alignment).x + before;
}

void InputCaret::Populate(UiMesh& mesh) const {
    const InputField* field = Field.Get();
    if (!field || !field->CaretVisible()) return;
    const Label* label = field->TextComponent.Get();
    if (!label) return;
    UiRect r = GetRectTransform().Rect();
    float x = field->CaretLocalX();
    float h = label->FontSize;
    float cy = r.Y + r.Height * AnchorFraction(label->Alignment).y;
    // Centres a caret of one font size on the alignment height; top and bottom alignment then
    // replace this with a caret flush to that edge.
    float y0 = std::clamp(cy - h * 0.5f, r.Y, r.Y + r.Height);
    if (AnchorFraction(label->Alignment).y > 0.9f) y0 = r.Y + r.Height - h;
    if (AnchorFraction(label->Alignment).y < 0.1f) y0 = r.Y;
    mesh.AddRect({x, y0}, {x + Width, y0 + h}, {}, _color, nullptr);
}

} // namespace Engine
