#pragma once

#include "engine/scene/GameObject.h"
#include "game/run/obstacles/DamageableWallView.h"
#include "game/run/obstacles/ObstacleView.h"

#include <memory>
#include <vector>

namespace Game {

class ObjectsFactory;
class PrefabsSettings;

// The lists the container hands out: every moving obstacle of the level (driven by the obstacles
// controller) and every brick wall (kept by the walls controller).
struct ObstacleLists {
    std::shared_ptr<std::vector<ObstacleView*>> Obstacles;
    std::shared_ptr<std::vector<DamageableWallView*>> Walls;
};

// Registers a factory per hazard with the objects factory, in this order: the three spikes, the
// brick wall (under "Walls"), the seven moving obstacles (the spikes and obstacles under
// "Obstacles"), and gives it the shared obstacle list that InstantiateObstacle fills. Returns the
// loaded templates, which must outlive the factory's use of them. A template that is missing or
// lacks its view is an error naming it (std::runtime_error).
std::vector<std::shared_ptr<Engine::GameObject>> RegisterObstacleTemplates(ObjectsFactory& factory,
                                                                           const PrefabsSettings& prefabs,
                                                                           const ObstacleLists& lists);

} // namespace Game
