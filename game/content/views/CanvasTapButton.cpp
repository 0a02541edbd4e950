#include "game/content/views/CanvasTapButton.h"

#include "game/ui/kit/HidableObject.h"

namespace Game {

void CanvasTapButton::OnPointerDown(Engine::PointerEventData& eventData) {
    // A view still popping in (or out) lets taps through to the zone, but the player tapped the
    // view: that press must not start the run.
    if (HidableObject::SettlingViewCovers(eventData.Position, eventData.PressEventCamera)) return;
    Pressed.Invoke();
}

} // namespace Game
