/*
 * Keeps a button's width in step with its label. A new text is either measured and laid out at
 * once or, while the button is inactive in the hierarchy, marked dirty for the enable hook.
 * ForceUpdateLayout refreshes the cached text width and passes it to UpdateLayout, which moves the
 * label and resizes the rectangle.
 */
#include "game/ui/kit/TextButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Game {

void TextButton::SetText(const std::string& text, bool shouldDisableBold) {
    if (Engine::Label* label = _textField.Get()) {
        label->SetText(text);
        // A style equal to Bold is replaced; a later call with the flag off does not bring bold
        // back.
        if (shouldDisableBold && label->Style == Engine::FontStyles::Bold) label->Style = Engine::FontStyles::Normal;
    }
    if (GetGameObject().ActiveInHierarchy()) ForceUpdateLayout();
    else _isDirty = true;
}

std::string TextButton::Text() const {
    Engine::Label* label = _textField.Get();
    return label ? label->Text() : std::string();
}

Engine::Vector3 TextButton::Position() const {
    Engine::RectTransform* rect = _rectTransform.Get();
    return rect ? rect->GetTransform().Position() : Engine::Vector3(0.0f);
}

int TextButton::MeasureText() const {
    Engine::Label* label = _textField.Get();
    return label ? static_cast<int>(std::ceil(label->RenderedWidth())) : 0;
}

void TextButton::ForceUpdateLayout() {
    // The mesh is rebuilt before measuring, so that the width belongs to the text just set and not
    // to the previous one.
    if (Engine::Label* label = _textField.Get()) label->ForceMeshUpdate();
    _textWidth = MeasureText();
    UpdateLayout();
}

void TextButton::UpdateLayout() {
    if (!_isLayoutEnabled) return;
    // Zero counts as not yet measured, which covers a direct call before any ForceUpdateLayout;
    // otherwise the cached width is used again.
    if (_textWidth == 0) _textWidth = MeasureText();
    int width = _marginLeft + _textWidth + _marginRight;
    // Integer halves: margins 20 and 20 with a text of 101 give width 141 and x = 20 + 50 - 70 =
    // 0.
    int labelX = _marginRight + _textWidth / 2 - width / 2;
    if (Engine::Label* label = _textField.Get()) {
        Engine::RectTransform& labelRect = label->GetRectTransform();
        labelRect.SetAnchoredPosition({static_cast<float>(labelX), labelRect.AnchoredPosition().y});
    }
    if (Engine::RectTransform* rect = _rectTransform.Get()) {
        rect->SetSizeDelta({static_cast<float>(width), rect->SizeDelta().y});
    }
}

void TextButton::UpdateState() {
    SimpleButton::UpdateState();
    if (Engine::Label* label = _textField.Get()) label->SetAlpha(IsEnabled() ? 1.0f : _disabledTextAlpha);
}

void TextButton::OnEnableHook() {
    SimpleButton::OnEnableHook();
    // The flag stays set: a button re-lays itself out at every enable once a text came while hidden.
    if (_isDirty) ForceUpdateLayout();
}

void TextButton::OnCloned(const Engine::CloneMap& map) {
    SimpleButton::OnCloned(map);
    _textField = map.Remap(_textField);
    _rectTransform = map.Remap(_rectTransform);
}

} // namespace Game
