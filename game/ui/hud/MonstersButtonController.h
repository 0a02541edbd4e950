#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/popups/IPopupsManager.h"
#include "game/shell/services/monsters/MonstersService.h"
#include "game/shell/settings/interface/MonstersButtonSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/hud/MonstersButtonView.h"

#include <memory>

namespace Game {

// The monsters button: available with the interface on from the level AvailableFromLevel
// (0-based) on; shown at every load, restart and character popup closing, hidden when the run
// starts or a character popup opens. Its badge counts the monsters unlocked and not yet bought;
// a tap opens the popup "Monsters".
class MonstersButtonController : public Corvane::Essence::Controller {
public:
    MonstersButtonController(MonstersButtonView& view, std::shared_ptr<GameModel> model,
                             std::shared_ptr<MonstersButtonSettings> settings, std::shared_ptr<MonstersService> monstersService,
                             std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager);
    ~MonstersButtonController() override;

    bool IsAvailable() const;

protected:
    void OnDispose() override;

private:
    void Show();
    void Hide();
    void UpdateCounter();
    void OnClicked();
    void Unsubscribe();

    Engine::Handle<MonstersButtonView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<MonstersButtonSettings> _settings;
    std::shared_ptr<MonstersService> _monstersService;
    std::shared_ptr<Corvane::Popups::IPopupsManager> _popupsManager;
};
REFLECT_TYPE(MonstersButtonController, Corvane::Essence::Controller);

} // namespace Game
