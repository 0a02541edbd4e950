#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "game/run/obstacles/DamageableWallView.h"

#include <memory>
#include <vector>

namespace Game {

// Keeps the level's brick walls standing between runs: each wall remembers its bricks' places
// when the level has loaded and is stood up again on a restart, when the level is completed,
// and when the level is cleared (so a burst wall never goes back to its pool in pieces).
class DamageableWallsController : public Corvane::Essence::Controller {
public:
    explicit DamageableWallsController(std::shared_ptr<std::vector<DamageableWallView*>> views);

private:
    void OnLevelLoaded();
    void ResetWalls();

    // The level's walls: bound from the scene and filled by the objects factory.
    std::shared_ptr<std::vector<DamageableWallView*>> _views;
};
REFLECT_TYPE(DamageableWallsController, Corvane::Essence::Controller);

} // namespace Game
