/*
 * Brings a localized string to the screen by two routes. The two text views find the label on
 * their own object at first use, keep it, and write through WriteLabel; the button view hands the
 * string to its TextButton. Upper-casing happens just before the write in both routes.
 */
#include "game/ui/kit/LocalizedTextViews.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "game/ui/kit/TextButton.h"

namespace Game {
namespace {

void WriteLabel(Engine::Label* label, const std::string& text, bool toUpperCase, bool shouldDisableBold) {
    if (!label) return;
    label->SetText(toUpperCase ? Engine::ToUpperInvariant(text) : text);
    // The change is one-way: a later text with shouldDisableBold false does not bring the bold
    // back.
    if (shouldDisableBold && label->Style == Engine::FontStyles::Bold) label->Style = Engine::FontStyles::Normal;
}

} // namespace

Engine::GameObject& LocalizedTextView::SceneObject() const { return GetGameObject(); }

Engine::Label* LocalizedTextView::Label() {
    if (!_isInitialized) {
        // Set before the search and whatever it finds, so an object without a label is searched
        // once and a label added later is not picked up.
        _isInitialized = true;
        _label = GetComponent<Engine::Label>();
    }
    return _label.Get();
}

void LocalizedTextView::SetText(const std::string& text, bool shouldDisableBold) {
    WriteLabel(Label(), text, _toUpperCase, shouldDisableBold);
}

std::optional<std::string> LocalizedTextView::Text() const {
    // Looks the label up afresh, as a const method cannot fill the cache; it thus works before the
    // first SetText too.
    Engine::Label* label = GetComponent<Engine::Label>();
    if (!label) return std::nullopt;
    return label->Text();
}

Engine::GameObject& LegacyLocalizedTextView::SceneObject() const { return GetGameObject(); }

Engine::Label* LegacyLocalizedTextView::Label() {
    if (!_isInitialized) {
        _isInitialized = true;
        _label = GetComponent<Engine::Label>();
    }
    return _label.Get();
}

void LegacyLocalizedTextView::SetText(const std::string& text, bool shouldDisableBold) {
    WriteLabel(Label(), text, _toUpperCase, shouldDisableBold);
}

std::optional<std::string> LegacyLocalizedTextView::Text() const {
    Engine::Label* label = GetComponent<Engine::Label>();
    if (!label) return std::nullopt;
    return label->Text();
}

Engine::GameObject& LocalizedButtonView::SceneObject() const { return GetGameObject(); }

void LocalizedButtonView::SetText(const std::string& text, bool shouldDisableBold) {
    TextButton* button = _button.Get();
    if (!button) return;
    button->SetText(_toUpperCase ? Engine::ToUpperInvariant(text) : text, shouldDisableBold);
}

// The text views need no such step, since their copy constructors leave the cached label out.
void LocalizedButtonView::OnCloned(const Engine::CloneMap& map) { _button = map.Remap(_button); }

} // namespace Game
