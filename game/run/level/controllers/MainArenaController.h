#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/run/level/ArenaViews.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/gameplay/ArenaSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Game {

// The arena at the road's end: put there at every pre-load (the road's percent 1, facing on
// along the road), made the level's only active arena, and the hero's arrival in it reported as
// GameEvents.ArenaReached. On gym levels its stadium shows until the next clearing.
class MainArenaController : public Corvane::Essence::Controller {
public:
    MainArenaController(MainArenaView& view, std::shared_ptr<GameModel> model, std::shared_ptr<RoadService> roadService,
                        std::shared_ptr<ArenaSettings> settings);
    ~MainArenaController() override;

protected:
    void OnDispose() override;

private:
    void OnLevelPreLoaded();
    void OnArenaTriggered();
    void HideStadium();
    void Unsubscribe();

    Engine::Handle<MainArenaView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<RoadService> _roadService;
    std::shared_ptr<ArenaSettings> _settings;
    bool _isStadiumShown = false;
};
REFLECT_TYPE(MainArenaController, Corvane::Essence::Controller);

} // namespace Game
