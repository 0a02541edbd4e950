#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "framework/events/Signal.h"

namespace Game {

// The game canvas's full-screen tap zone: Pressed fires on pointer down (not on click), so a run
// starts the moment the finger touches the screen. It needs a raycast target on its object (an
// invisible image covering the canvas). A press over a view that plays its show or hide and does
// not take input yet is that view's, not the zone's: it starts nothing.
class CanvasTapButton : public Engine::Behaviour<CanvasTapButton>, public Engine::IPointerDownHandler {
public:
    CanvasTapButton() = default;
    CanvasTapButton(const CanvasTapButton&) : CanvasTapButton() {}

    Corvane::Signals::Signal<> Pressed;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
};

} // namespace Game
