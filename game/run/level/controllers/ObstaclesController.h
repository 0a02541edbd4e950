#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/run/obstacles/ObstacleView.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/gameplay/ObstaclesSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>
#include <vector>

namespace Game {

// Drives every moving obstacle of the level from the hero's distance along the road, so the
// obstacles stand still while the hero stands and a restart puts them back where they started.
// Each obstacle's road distance is measured once per load.
class ObstaclesController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    ObstaclesController(std::shared_ptr<std::vector<ObstacleView*>> obstacles, std::shared_ptr<GameModel> model,
                        std::shared_ptr<ObstaclesSettings> settings, std::shared_ptr<RoadService> roadService);

    // The phase of an obstacle `distance` ahead of the hero (negative: behind) moving every
    // `step`: the remainder of |distance| over step as a share of step, negative unless ahead;
    // 0 for a step of 0 or less.
    static float GetPhase(float distance, float step);

    void Update(float deltaTime) override;
    const std::vector<float>& Distances() const { return _distances; }

private:
    void OnLevelLoaded();
    void UpdateObstacles();

    std::shared_ptr<std::vector<ObstacleView*>> _obstacles;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<ObstaclesSettings> _settings;
    std::shared_ptr<RoadService> _roadService;
    std::vector<float> _distances;
};
REFLECT_TYPE(ObstaclesController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game
