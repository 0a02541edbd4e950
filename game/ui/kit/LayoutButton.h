#pragma once

#include "engine/scene/Component.h"
#include "framework/events/Signal.h"

namespace Game {

// Tells a button row to lay itself out again when the button appears or goes.
class LayoutButton : public Engine::Behaviour<LayoutButton> {
public:
    LayoutButton() = default;
    LayoutButton(const LayoutButton&) = default;

    Corvane::Signals::Signal<> Activated;
    Corvane::Signals::Signal<> Deactivated;

    void OnEnable() override { Activated.Invoke(); }
    void OnDisable() override { Deactivated.Invoke(); }
};

} // namespace Game
