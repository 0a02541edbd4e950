#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {

class Graphic;

// Base of the widgets the player works (buttons, toggles, sliders, input fields, scroll views):
// they react only while interactable, which needs their own flag, an active and enabled
// component, and every canvas group above them interactable.
class Selectable : public Component {
public:
    bool Interactable = true;
    // The graphic the widget shows itself with (hit-testing goes through it).
    Handle<Graphic> TargetGraphic;

    bool IsInteractable() const;

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
};

} // namespace Engine
