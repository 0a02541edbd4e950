/*
 * Each frame the first touch is polled from the engine, and its phase decides which event is
 * dispatched, if any. Nothing is kept between frames.
 */
#include "game/run/input/TouchController.h"

#include "engine/input/Input.h"
#include "game/shell/events/TouchEvents.h"

namespace Game {

using Events::TouchEvents;

void TouchController::Update(float deltaTime) {
    (void)deltaTime;
    if (Engine::Input::TouchCount() == 0) return;
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    const Engine::Vector3 position(touch.Position.x, touch.Position.y, 0.0f);
    switch (touch.Phase) {
    case Engine::TouchPhase::Began:
        DispatchEvent(TouchEvents::TouchBegan, position);
        break;
    case Engine::TouchPhase::Moved:
        // The delta is the engine's own figure, so no earlier position has to be stored here as a
        // mouse would need.
        DispatchEvent(TouchEvents::TouchMoved,
                      TouchMoveData(position, Engine::Vector3(touch.DeltaPosition.x, touch.DeltaPosition.y, 0.0f)));
        break;
    case Engine::TouchPhase::Ended:
        DispatchEvent(TouchEvents::TouchEnded, position);
        break;
    case Engine::TouchPhase::Stationary:
    case Engine::TouchPhase::Canceled:
        break;
    }
}

} // namespace Game
