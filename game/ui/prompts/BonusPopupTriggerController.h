#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "framework/popups/IPopupsManager.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Game {

// Opens "Bonus" when a bonus level has loaded, from the second bonus level on: the first one
// only stores NotFirstTimeKey.
class BonusPopupTriggerController : public Corvane::Essence::Controller {
public:
    static constexpr const char* NotFirstTimeKey = "BonusPopup_NotFirstTime";

    BonusPopupTriggerController(std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager, std::shared_ptr<GameModel> gameModel);

private:
    void OnLevelLoaded();

    std::shared_ptr<Corvane::Popups::IPopupsManager> _popupsManager;
    std::shared_ptr<GameModel> _gameModel;
};
REFLECT_TYPE(BonusPopupTriggerController, Corvane::Essence::Controller);

} // namespace Game
