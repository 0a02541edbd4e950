/*
 * Passes the caption to its label in upper case and reads it back in that form.
 */
#include "game/ui/hud/level/LevelNumberView.h"

#include "engine/ui/RichText.h"
#include "engine/ui/Label.h"

namespace Game {

void LevelNumberView::SetText(const std::string& text) {
    if (Engine::Label* label = _textField.Get()) label->SetText(Engine::ToUpperInvariant(text));
}

const std::string& LevelNumberView::Text() const {
    // The method returns a reference, so the empty fallback must outlive the call.
    static const std::string none;
    const Engine::Label* label = _textField.Get();
    return label ? label->Text() : none;
}

void LevelNumberView::OnCloned(const Engine::CloneMap& map) {
    HidableObject::OnCloned(map);
    _textField = map.Remap(_textField);
}

} // namespace Game
