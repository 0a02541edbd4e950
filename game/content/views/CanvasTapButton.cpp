#include "game/content/views/CanvasTapButton.h"

namespace Game {

void CanvasTapButton::OnPointerDown(Engine::PointerEventData&) { Pressed.Invoke(); }

} // namespace Game
