#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/spline/SplineStripRenderer.h"
#include "game/run/level/ArenaViews.h"
#include "game/run/level/RoadSegmentViews.h"
#include "game/shell/services/levels/ILevelsService.h"
#include "game/shell/settings/gameplay/EnvironmentSettings.h"
#include "game/shell/state/GameModel.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"

#include <memory>
#include <vector>

namespace Engine {
class MeshRenderer;
class SplineStripRenderer;
} // namespace Engine

namespace Game {

// Gives each level its look (sky, reflection, road and arena materials) by level type and index:
// bonus and boss levels have their own, gym levels theirs by index, creative levels keep the look
// they find, and regular levels walk through the first TotalRegularPresets looks, one look for
// every regular cycle of levels.
class EnvironmentController : public Corvane::Essence::Controller {
public:
    EnvironmentController(RoadStartSegmentView& startSegment, MainArenaView& mainArena,
                          std::shared_ptr<std::vector<MiddleArenaView*>> middleArenas,
                          Engine::SplineStripRenderer& roadMesh, std::shared_ptr<GameModel> model,
                          std::shared_ptr<EnvironmentSettings> settings, std::shared_ptr<ILevelsService> levelsService);
    ~EnvironmentController() override;

    // The look of the level now loaded; null for a creative level (the current look stays).
    const EnvironmentPreset* SelectPreset() const;
    void UpdatePreset();
    void SetPreset(const EnvironmentPreset& preset);

protected:
    void OnDispose() override;

private:
    void OnPresetChanged(const int& index);

    std::shared_ptr<GameModel> _model;
    std::shared_ptr<EnvironmentSettings> _settings;
    std::shared_ptr<ILevelsService> _levelsService;
    Engine::Handle<Engine::MeshRenderer> _startSegmentRenderer;
    Engine::Handle<Engine::MeshRenderer> _roadSegmentRenderer;
    Engine::Handle<Engine::MeshRenderer> _mainArenaSegmentRenderer;
    std::shared_ptr<std::vector<MiddleArenaView*>> _middleArenaViews;
};
REFLECT_TYPE(EnvironmentController, Corvane::Essence::Controller);

} // namespace Game
