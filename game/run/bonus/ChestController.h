#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/popups/IPopupsManager.h"
#include "game/run/scenery/ChestView.h"
#include "game/shell/settings/gameplay/ChestSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Game {

// The chest that ends a bonus level: placed at the last arena at every load, reached once the
// hero and the companion stand in the arena (after the squad-upgrade offer while the companion
// can still grow), opened by the final kick, then its fireworks. A controller of the Bonus set:
// made inactive it hides the chest.
class ChestController : public Corvane::Essence::Controller {
public:
    static constexpr const char* UpgradePopup = "MonstersUpgrade";

    ChestController(ChestView& view, std::shared_ptr<GameModel> model, std::shared_ptr<ChestSettings> settings,
                    std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager);

protected:
    void OnDisabled() override;

private:
    void OnLevelLoaded();
    void OnRestart();
    void OnArenaReached();
    void OnFinalKick();
    static Engine::Routine ArrivalRoutine(std::weak_ptr<Corvane::Essence::Controller> life, ChestController* self);
    static Engine::Routine FireworksRoutine(std::weak_ptr<Corvane::Essence::Controller> life, ChestController* self);

    Engine::Handle<ChestView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<ChestSettings> _settings;
    std::shared_ptr<Corvane::Popups::IPopupsManager> _popupsManager;
};
REFLECT_TYPE(ChestController, Corvane::Essence::Controller);

} // namespace Game
