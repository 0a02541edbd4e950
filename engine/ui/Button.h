#pragma once

#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

// A plain button: OnClick fires on a click (press and release over it, not taken by a drag)
// while it is interactable.
class Button : public Behaviour<Button, Selectable>, public IPointerClickHandler {
public:
    UiEvent<> OnClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace Engine
