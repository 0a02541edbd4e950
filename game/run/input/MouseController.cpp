/*
 * Passes the left mouse button on as touch events, so listeners handle mouse and finger alike:
 * began on the press, moved in each frame while held, ended on the release.
 */
#include "game/run/input/MouseController.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/shell/events/TouchEvents.h"

namespace Game {

using Events::TouchEvents;

MouseController::MouseController() {
    // Otherwise the touch controller would hear the same click as a finger.
    Engine::InputSystem::Current().SimulateTouchWithMouse = false;
}

void MouseController::Update(float deltaTime) {
    (void)deltaTime;
    const Engine::Vector3 position = Engine::Input::MousePosition();
    if (Engine::Input::GetMouseButtonDown(0)) {
        _isMouseDown = true;
        // Set at the press, so the move sent in this same frame has a zero delta and not the jump
        // from the last drag.
        _lastMousePosition = position;
        DispatchEvent(TouchEvents::TouchBegan, position);
    } else if (Engine::Input::GetMouseButtonUp(0)) {
        _isMouseDown = false;
        DispatchEvent(TouchEvents::TouchEnded, position);
    }
    if (_isMouseDown) {
        DispatchEvent(TouchEvents::TouchMoved, TouchMoveData(position, position - _lastMousePosition));
        _lastMousePosition = position;
    }
}

} // namespace Game
