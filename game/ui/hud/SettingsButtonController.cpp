/*
 * Shows the settings button outside a run and hides it during one, by mapping level and character
 * popup events to the view's animations. A tap is routed by build type: release builds ask the
 * popups manager directly, the others dispatch an event and leave the rest to its listeners. The
 * controller keeps no state of its own about whether the button is up, so repeated events simply
 * repeat the call on the view.
 */
#include "game/ui/hud/SettingsButtonController.h"

#include "game/shell/data/PopupType.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/startup/App.h"

namespace Game {

using Events::GameEvents;
using Events::LevelEvents;

// The controller takes no game model, which is why the interface switch has no say in Show.
SettingsButtonController::SettingsButtonController(SettingsButtonView& view,
                                                   std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager)
    : _view(&view), _popupsManager(std::move(popupsManager)) {
    view.Clicked.AddListener(this, &SettingsButtonController::OnClicked);
    AddListener(LevelEvents::Loaded, this, &SettingsButtonController::Show);
    AddListener(LevelEvents::Restart, this, &SettingsButtonController::Show);
    AddListener(GameEvents::CharacterPopupClosed, this, &SettingsButtonController::Show);
    AddListener(LevelEvents::Started, this, &SettingsButtonController::Hide);
    AddListener(GameEvents::CharacterPopupOpened, this, &SettingsButtonController::Hide);
}

SettingsButtonController::~SettingsButtonController() { Unsubscribe(); }

void SettingsButtonController::OnDispose() { Unsubscribe(); }

// Called from OnDispose and again from the destructor. The view may outlive the controller, and
// its Clicked event would then still hold a pointer to it, so the listener is taken off here.
void SettingsButtonController::Unsubscribe() {
    if (SettingsButtonView* view = _view.Get()) view->Clicked.RemoveListener(this, &SettingsButtonController::OnClicked);
}

void SettingsButtonController::Show() {
    if (SettingsButtonView* view = _view.Get()) view->PlayShowAnimation();
}

void SettingsButtonController::Hide() {
    if (SettingsButtonView* view = _view.Get()) view->PlayHideAnimation();
}

void SettingsButtonController::OnClicked() {
    // The popups manager is used in this branch only; in other builds a tap never reaches it.
    if (App::IsReleaseVersion()) {
        _popupsManager->ShowPopup(PopupType::Settings);
    } else {
        DispatchEvent(GameEvents::SettingsClicked);
    }
}

} // namespace Game
