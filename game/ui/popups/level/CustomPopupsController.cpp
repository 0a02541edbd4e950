/*
 * Translates popup events into game events and empties the popups manager on a level restart. The
 * constructor subscribes to the three events; the show and hide handlers filter by popup type, and
 * other types pass without effect.
 */
#include "game/ui/popups/level/CustomPopupsController.h"

#include "framework/popups/PopupsEvents.h"
#include "game/shell/data/PopupType.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <utility>

namespace Game {

using Corvane::Popups::PopupsEvents;
using Events::GameEvents;
using Events::LevelEvents;

CustomPopupsController::CustomPopupsController(std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager)
    : _popupsManager(std::move(popupsManager)) {
    AddListener(LevelEvents::Restart, this, &CustomPopupsController::OnRestart);
    AddListener(PopupsEvents::Show, this, &CustomPopupsController::OnPopupShow);
    AddListener(PopupsEvents::Hide, this, &CustomPopupsController::OnPopupHide);
}

bool CustomPopupsController::IsCharacterPopup(const std::string& type) {
    // Show and hide share this test, so the opened and closed events cover the same types; a new
    // character popup has to be added here.
    return type == PopupType::CharactersIntro || type == PopupType::SkinShop || type == PopupType::Characters;
}

// The manager is used without a null check, so the constructor must be given one.
void CustomPopupsController::OnRestart() { _popupsManager->Clear(); }

void CustomPopupsController::OnPopupShow(const std::string& type) {
    if (IsCharacterPopup(type)) DispatchEvent(GameEvents::CharacterPopupOpened);
}

void CustomPopupsController::OnPopupHide(const std::string& type) {
    if (IsCharacterPopup(type)) DispatchEvent(GameEvents::CharacterPopupClosed);
}

} // namespace Game
