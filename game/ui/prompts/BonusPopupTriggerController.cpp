/*
 * Checks each loaded level and shows the popup on bonus levels, once a PlayerPrefs key that
 * outlasts the session exists.
 */
#include "game/ui/prompts/BonusPopupTriggerController.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/shell/data/PopupType.h"
#include "game/shell/events/LevelEvents.h"

#include <utility>

namespace Game {

BonusPopupTriggerController::BonusPopupTriggerController(std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager,
                                                         std::shared_ptr<GameModel> gameModel)
    : _popupsManager(std::move(popupsManager)), _gameModel(std::move(gameModel)) {
    AddListener(Events::LevelEvents::Loaded, this, &BonusPopupTriggerController::OnLevelLoaded);
}

void BonusPopupTriggerController::OnLevelLoaded() {
    if (!_gameModel->IsBonusLevel()) return;
    // Only the key's presence counts; its value is not read.
    if (Engine::PlayerPrefs::HasKey(NotFirstTimeKey)) {
        _popupsManager->ShowPopup(PopupType::Bonus);
        return;
    }
    Engine::PlayerPrefs::SetInt(NotFirstTimeKey, 1);
    // Saved at once rather than left to a later save. A failure is only logged, and this first
    // bonus level still goes on without the popup.
    if (!Engine::PlayerPrefs::Save()) Engine::Log::Warning(std::string("[BonusPopup] Could not store ") + NotFirstTimeKey);
}

} // namespace Game
