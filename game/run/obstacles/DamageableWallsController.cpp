/*
 * Ties the walls' caching and resetting to four level events. Both handlers walk the shared list
 * as it stands when the event arrives, so walls added after construction are included.
 */
#include "game/run/obstacles/DamageableWallsController.h"

#include "game/shell/events/LevelEvents.h"

#include <utility>

namespace Game {

using Events::LevelEvents;

DamageableWallsController::DamageableWallsController(std::shared_ptr<std::vector<DamageableWallView*>> views)
    : _views(std::move(views)) {
    AddListener(LevelEvents::Loaded, this, &DamageableWallsController::OnLevelLoaded);
    AddListener(LevelEvents::Restart, this, &DamageableWallsController::ResetWalls);
    AddListener(LevelEvents::Completed, this, &DamageableWallsController::ResetWalls);
    // Heard before the objects factory takes the walls back.
    AddListener(LevelEvents::Clear, this, &DamageableWallsController::ResetWalls);
}

void DamageableWallsController::OnLevelLoaded() {
    for (DamageableWallView* wall : *_views) wall->CacheBricksPositions();
}

void DamageableWallsController::ResetWalls() {
    // A level can be completed and then cleared; the second Reset just sets the same state again.
    for (DamageableWallView* wall : *_views) wall->Reset();
}

} // namespace Game
