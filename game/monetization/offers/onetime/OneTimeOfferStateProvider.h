#pragma once

#include "engine/reflect/Reflect.h"
#include "game/monetization/offers/onetime/OneTimeOfferSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Game {

// Whether the game is in a moment the offer may open in: from its level on, with the hero idle
// (before the run starts).
class OneTimeOfferStateProvider {
public:
    OneTimeOfferStateProvider(std::shared_ptr<GameModel> gameModel, std::shared_ptr<OneTimeOfferSettings> settings);

    bool IsPopupAvailable() const;

private:
    std::shared_ptr<GameModel> _gameModel;
    std::shared_ptr<OneTimeOfferSettings> _settings;
};
REFLECT_TYPE(OneTimeOfferStateProvider);

} // namespace Game
