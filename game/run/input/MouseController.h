#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"

namespace Game {

// The editor's finger: the left mouse button as the game's touch events. A press gives began and,
// in the same frame, a move with a zero delta; while held every frame gives a move; the release
// gives ended. It turns the engine's own mouse-as-first-touch off, so a click is reported once.
class MouseController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    MouseController();
    void Update(float deltaTime) override;

private:
    bool _isMouseDown = false;
    Engine::Vector3 _lastMousePosition{0.0f};
};
REFLECT_TYPE(MouseController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game
