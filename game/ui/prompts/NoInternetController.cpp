/*
 * Runs one check on two events, a loaded level and a beaten boss, and asks the popups manager for
 * NoInternet when it holds. Nothing is remembered between events, so each one tests the network
 * afresh.
 */
#include "game/ui/prompts/NoInternetController.h"

#include "engine/app/Application.h"
#include "engine/native/NativeBridge.h"
#include "game/shell/data/PopupType.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <utility>

namespace Game {

NoInternetController::NoInternetController(std::shared_ptr<PlayerStateData> playerState,
                                           std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager)
    : _playerState(std::move(playerState)), _popupsManager(std::move(popupsManager)) {
    SetEventsPriority(Corvane::Essence::ControllerEventPriority::High);
    AddListener(Events::LevelEvents::Loaded, this, &NoInternetController::Check);
    AddListener(Events::GameEvents::BossBeaten, this, &NoInternetController::Check);
}

// All four conditions must hold. The level bound is inclusive: with AvailableFromLevel at 1,
// counter 0 is let through and counter 1 can be blocked.
bool NoInternetController::ShouldBlock() const {
    return !Engine::NativeBridge::IsInternetReachable() && !Engine::Application::IsEditor() && _playerState->IsAdsAvailable() &&
           _playerState->LevelNumber() >= AvailableFromLevel;
}

void NoInternetController::Check() {
    if (ShouldBlock()) _popupsManager->ShowPopup(PopupType::NoInternet);
}

} // namespace Game
