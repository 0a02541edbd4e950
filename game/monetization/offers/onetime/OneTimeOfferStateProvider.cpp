/*
 * Reads the shared game model and settings afresh at each question, so the answer is good only for
 * that moment.
 */
#include "game/monetization/offers/onetime/OneTimeOfferStateProvider.h"

#include <utility>

namespace Game {

OneTimeOfferStateProvider::OneTimeOfferStateProvider(std::shared_ptr<GameModel> gameModel, std::shared_ptr<OneTimeOfferSettings> settings)
    : _gameModel(std::move(gameModel)), _settings(std::move(settings)) {}

bool OneTimeOfferStateProvider::IsPopupAvailable() const {
    // The bound is inclusive: with AvailableFromLevel 3, level number 3 passes.
    return _gameModel->LevelNumber() >= _settings->AvailableFromLevel && _gameModel->HeroState == HeroState::Idle;
}

} // namespace Game
