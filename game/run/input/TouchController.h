#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"

namespace Game {

// The first finger on the screen as the game's touch events: began and ended with its position,
// moved with its position and its own delta since the last frame (z 0). Stationary and cancelled
// touches report nothing; other fingers are ignored.
class TouchController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    TouchController() = default;
    void Update(float deltaTime) override;
};
REFLECT_TYPE(TouchController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game
