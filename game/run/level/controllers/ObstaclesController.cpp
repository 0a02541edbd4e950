/*
 * Turns road distances into obstacle phases. Loaded fills _distances in the order of the shared
 * obstacle list, and each update pairs the two by index and subtracts the hero's distance. No
 * phase is accumulated over time, so the same hero distance gives the same phase again.
 */
#include "game/run/level/controllers/ObstaclesController.h"

#include "engine/scene/Transform.h"
#include "game/shell/events/LevelEvents.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Game {

using Events::LevelEvents;

ObstaclesController::ObstaclesController(std::shared_ptr<std::vector<ObstacleView*>> obstacles,
                                         std::shared_ptr<GameModel> model, std::shared_ptr<ObstaclesSettings> settings,
                                         std::shared_ptr<RoadService> roadService)
    : _obstacles(std::move(obstacles)), _model(std::move(model)), _settings(std::move(settings)),
      _roadService(std::move(roadService)) {
    AddListener(LevelEvents::Loaded, this, &ObstaclesController::OnLevelLoaded);
    AddListener(LevelEvents::Restart, this, &ObstaclesController::UpdateObstacles);
}

float ObstaclesController::GetPhase(float distance, float step) {
    // The negated test also rejects a NaN step. A non-finite distance is stopped here because fmod
    // of infinity gives NaN, which clamp would let through.
    if (!(step > 0.0f) || !std::isfinite(distance)) return 0.0f;
    const float phase = std::clamp(std::fmod(std::fabs(distance), step) / step, 0.0f, 1.0f);
    return distance > 0.0f ? phase : -phase;
}

void ObstaclesController::Update(float) { UpdateObstacles(); }

void ObstaclesController::OnLevelLoaded() {
    _distances.clear();
    _distances.reserve(_obstacles->size());
    for (ObstacleView* obstacle : *_obstacles) _distances.push_back(_roadService->GetDistance(obstacle->GetTransform().Position()));
    UpdateObstacles();
}

void ObstaclesController::UpdateObstacles() {
    const float hero = _model->HeroDistance;
    // The list is shared and can change size after the distances were measured; the smaller size
    // keeps the index valid in both.
    const size_t count = std::min(_obstacles->size(), _distances.size());
    for (size_t i = 0; i < count; ++i) {
        ObstacleView* obstacle = (*_obstacles)[i];
        float step = 0.0f;
        try {
            step = _settings->GetObstacleStep(obstacle->Type());
        } catch (const std::out_of_range&) {
            // A kind without a step stands still (the settings check reports it).
        }
        // With an obstacle at 50 and a step of 4, a hero at 43 gives 7 and phase 0.75; a hero at
        // 57 gives -7 and phase -0.75.
        obstacle->UpdatePosition(GetPhase(_distances[i] - hero, step));
    }
}

} // namespace Game
