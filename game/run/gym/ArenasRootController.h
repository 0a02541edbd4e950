#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "game/run/level/ArenaViews.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/state/GameModel.h"

#include <memory>
#include <vector>

namespace Game {

// The stages of a gym level: at every load (and again at a restart) they are sorted along the
// road, nearest first, and put in front of the main arena in GameModel.ActiveArenasData; the
// hero's arrival on a stage is GameEvents.ArenaReached. A won stage leaves the list. A
// controller of the Gym set, of events priority High, so the list is in place before the
// controllers of the same events read it.
class ArenasRootController : public Corvane::Essence::Controller {
public:
    ArenasRootController(std::shared_ptr<std::vector<MiddleArenaView*>> middleArenaViews,
                         std::shared_ptr<RoadService> roadService, std::shared_ptr<GameModel> model);
    ~ArenasRootController() override;

    // Nearest first by road distance; views whose distances differ by less than a whole unit
    // keep their authored order.
    static void SortByDistance(std::vector<MiddleArenaView*>& views, RoadService& road);

protected:
    void OnDispose() override;

private:
    void OnLevelLoaded();
    void OnRestart();
    void OnArenaPreWin();
    void OnArenaTriggered();
    void Register();
    void Unregister();

    std::shared_ptr<std::vector<MiddleArenaView*>> _middleArenaViews;
    std::shared_ptr<RoadService> _roadService;
    std::shared_ptr<GameModel> _model;
    // The views listened to, as handles: a stage may be gone by the time it is let go.
    std::vector<Engine::Handle<MiddleArenaView>> _registered;
};
REFLECT_TYPE(ArenasRootController, Corvane::Essence::Controller);

} // namespace Game
