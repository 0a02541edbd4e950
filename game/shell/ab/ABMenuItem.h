#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/shell/ab/ABVariables.h"
#include "game/ui/kit/TextButton.h"

#include <string>

namespace Engine {
class Label;
}

namespace Game {

// A row of the A/B menu: the variable's name, its value, and a button either side that steps
// the value down or up within -1..10.
class ABMenuItem : public Engine::Behaviour<ABMenuItem> {
public:
    static constexpr int MinValue = -1;
    static constexpr int MaxValue = 10;

    // Set when the row template is built.
    Engine::Handle<Engine::Label> _nameText;
    Engine::Handle<Engine::Label> _valueText;
    Engine::Handle<TextButton> _leftButton;
    Engine::Handle<TextButton> _rightButton;

    ABMenuItem() = default;
    ABMenuItem(const ABMenuItem& other)
        : Behaviour(other), _nameText(other._nameText), _valueText(other._valueText), _leftButton(other._leftButton),
          _rightButton(other._rightButton) {}

    int Counter() const { return _counter; }
    ABVariables Variable() const { return _variable; }

    // The name with a blank between a lower-case letter and the upper-case one after it.
    void SetNameText(ABVariables variable);
    void SetValue(int value);
    // "TournamentNoCooldown" -> "Tournament No Cooldown".
    static std::string SpacedName(std::string_view name);

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnLeftClicked();
    void OnRightClicked();

    int _counter = 0;
    ABVariables _variable = ABVariables::TournamentNoCooldown;
    bool _isWired = false;
};

} // namespace Game
