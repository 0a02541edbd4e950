#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/content/views/CanvasView.h"

namespace Game {

// The game canvas's tap zone: a press on it is GameEvents.CanvasPressed (the game loop starts the
// run on it); the zone shows while a level waits for its start (Loaded, Restart) and hides once
// the run has started, so taps during the run reach the touch input alone.
class CanvasController : public Corvane::Essence::Controller {
public:
    explicit CanvasController(CanvasView& view);
    ~CanvasController() override;

protected:
    void OnDispose() override;

private:
    void OnPressed();
    void ShowButton();
    void HideButton();
    void Unsubscribe();

    Engine::Handle<CanvasView> _view;
};
REFLECT_TYPE(CanvasController, Corvane::Essence::Controller);

} // namespace Game
