/*
 * Shows one variable with its value and steps the value by one per click. Clicks go through
 * SetValue, which keeps the counter and the label equal, and the result stays in the row until the
 * menu reads it.
 */
#include "game/shell/ab/ABMenuItem.h"

#include "engine/ui/Label.h"
#include "game/shell/data/GameEnum.h"

namespace Game {

std::string ABMenuItem::SpacedName(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // Only a lower-case letter followed by a capital is split, so "ABTest" stays whole.
        if (i > 0 && c >= 'A' && c <= 'Z' && name[i - 1] >= 'a' && name[i - 1] <= 'z') out += ' ';
        out += c;
    }
    return out;
}

void ABMenuItem::Awake() {
    if (_isWired) return;
    _isWired = true;
    if (TextButton* left = _leftButton.Get()) left->Clicked().AddListener(this, &ABMenuItem::OnLeftClicked);
    if (TextButton* right = _rightButton.Get()) right->Clicked().AddListener(this, &ABMenuItem::OnRightClicked);
}

void ABMenuItem::OnDestroy() {
    if (!_isWired) return;
    if (TextButton* left = _leftButton.Get()) left->Clicked().RemoveListener(this, &ABMenuItem::OnLeftClicked);
    if (TextButton* right = _rightButton.Get()) right->Clicked().RemoveListener(this, &ABMenuItem::OnRightClicked);
    _isWired = false;
}

void ABMenuItem::SetNameText(ABVariables variable) {
    _variable = variable;
    if (Engine::Label* label = _nameText.Get()) label->SetText(SpacedName(EnumName(variable)));
}

// Does not clamp; only the click handlers check the limits. A value of 15 is shown as 15 and can
// then only be stepped down.
void ABMenuItem::SetValue(int value) {
    _counter = value;
    if (Engine::Label* label = _valueText.Get()) label->SetText(std::to_string(value));
}

void ABMenuItem::OnLeftClicked() {
    if (_counter > MinValue) SetValue(_counter - 1);
}

void ABMenuItem::OnRightClicked() {
    if (_counter < MaxValue) SetValue(_counter + 1);
}

// The copy constructor leaves the handles on the template's labels and buttons. Remapping points
// them at the clone's own; without it every row would write to the template.
void ABMenuItem::OnCloned(const Engine::CloneMap& map) {
    _nameText = map.Remap(_nameText);
    _valueText = map.Remap(_valueText);
    _leftButton = map.Remap(_leftButton);
    _rightButton = map.Remap(_rightButton);
}

} // namespace Game
