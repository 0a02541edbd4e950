/*
 * Passes a pointer click on to OnClick while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (IsInteractable()) OnClick.Invoke();
}

} // namespace Engine
