/*
 * Offers monsters at a fixed place in the level cycle. The constructor subscribes to the
 * level-loaded event, and each load then checks the cycle and the stock of monsters before asking
 * the popups manager for the popup.
 */
#include "game/monetization/offers/monsters/MonstersOfferController.h"

#include "game/shell/data/PopupType.h"
#include "game/shell/events/LevelEvents.h"

#include <utility>

namespace Game {

MonstersOfferController::MonstersOfferController(std::shared_ptr<GameModel> gameModel, std::shared_ptr<MonstersOfferSettings> settings,
                                                 std::shared_ptr<MonstersService> monstersService,
                                                 std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager)
    : _gameModel(std::move(gameModel)), _settings(std::move(settings)), _monstersService(std::move(monstersService)),
      _popupsManager(popupsManager) {
    AddListener(Events::LevelEvents::Loaded, this, &MonstersOfferController::OnLevelLoaded);
}

void MonstersOfferController::OnLevelLoaded() {
    // A cycle of no levels offers nothing (the settings check refuses it).
    if (_settings->CycleSize < 1) return;
    // With a cycle of 5 and a target of 3, levels 3, 8 and 13 pass. A target equal to or above the
    // cycle size would match no level.
    if (_gameModel->LevelNumber() % _settings->CycleSize != _settings->TargetCycleLevel) return;
    if (!_monstersService->HasMonstersForOffer(_settings->MonstersInOffer)) return;
    // The manager is held weakly, so this controller does not prolong its life; once it is gone,
    // the request is dropped.
    if (std::shared_ptr<Corvane::Popups::IPopupsManager> popups = _popupsManager.lock()) popups->ShowPopup(PopupType::MonstersOffer);
}

} // namespace Game
