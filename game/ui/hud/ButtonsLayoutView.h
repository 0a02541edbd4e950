#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"
#include "game/ui/kit/LayoutButton.h"
#include "game/ui/kit/SimpleLayout.h"

#include <vector>

namespace Game {

// A row of HUD buttons: LayoutChanged fires whenever one of its buttons appears or goes, and
// RedrawLayout lays the row out again (its controller ties the two).
class ButtonsLayoutView : public Engine::Behaviour<ButtonsLayoutView> {
public:
    // Set when the view is built.
    Engine::Handle<SimpleLayout> _layout;
    std::vector<Engine::Handle<LayoutButton>> _buttons;

    ButtonsLayoutView() = default;
    ButtonsLayoutView(const ButtonsLayoutView& other) : Behaviour(other), _layout(other._layout), _buttons(other._buttons) {}

    Corvane::Signals::Signal<> LayoutChanged;

    void RedrawLayout();

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnButtonChanged() { LayoutChanged.Invoke(); }

    bool _isWired = false;
};

} // namespace Game
