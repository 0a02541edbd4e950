#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "framework/popups/IPopupsManager.h"
#include "game/monetization/offers/monsters/MonstersOfferSettings.h"
#include "game/shell/services/monsters/MonstersService.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Game {

// Opens "MonstersOffer" on the load of a level of the cycle (level number modulo CycleSize ==
// TargetCycleLevel) when the monsters service has MonstersInOffer monsters to offer.
class MonstersOfferController : public Corvane::Essence::Controller {
public:
    MonstersOfferController(std::shared_ptr<GameModel> gameModel, std::shared_ptr<MonstersOfferSettings> settings,
                            std::shared_ptr<MonstersService> monstersService,
                            std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager);

private:
    void OnLevelLoaded();

    std::shared_ptr<GameModel> _gameModel;
    std::shared_ptr<MonstersOfferSettings> _settings;
    std::shared_ptr<MonstersService> _monstersService;
    std::weak_ptr<Corvane::Popups::IPopupsManager> _popupsManager;
};
REFLECT_TYPE(MonstersOfferController, Corvane::Essence::Controller);

} // namespace Game
