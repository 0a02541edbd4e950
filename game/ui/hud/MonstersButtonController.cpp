/*
 * Puts the monsters button up between runs and takes it down during them. Level and popup events
 * arrive as Show or Hide, and each Show decides availability afresh from the model and settings,
 * then refreshes the badge from the monsters service. A tap travels the other way, from the view's
 * Clicked event to the popups manager. The view is held by a handle and looked up at each use, so
 * an event that comes after the view is gone does nothing.
 */
#include "game/ui/hud/MonstersButtonController.h"

#include "game/shell/data/PopupType.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"

namespace Game {

using Events::GameEvents;
using Events::LevelEvents;
using Events::MonsterEvents;

MonstersButtonController::MonstersButtonController(MonstersButtonView& view, std::shared_ptr<GameModel> model,
                                                   std::shared_ptr<MonstersButtonSettings> settings,
                                                   std::shared_ptr<MonstersService> monstersService,
                                                   std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager)
    : _view(&view), _model(std::move(model)), _settings(std::move(settings)), _monstersService(std::move(monstersService)),
      _popupsManager(std::move(popupsManager)) {
    // The view's own event is separate from the game events below and is the one that Unsubscribe
    // takes back.
    view.Clicked.AddListener(this, &MonstersButtonController::OnClicked);
    AddListener(LevelEvents::Restart, this, &MonstersButtonController::Show);
    AddListener(LevelEvents::Loaded, this, &MonstersButtonController::Show);
    AddListener(GameEvents::CharacterPopupClosed, this, &MonstersButtonController::Show);
    AddListener(LevelEvents::Started, this, &MonstersButtonController::Hide);
    AddListener(GameEvents::CharacterPopupOpened, this, &MonstersButtonController::Hide);
    // An unlock touches the badge alone, so it neither shows nor hides the button.
    AddListener(MonsterEvents::Unlocked, this, &MonstersButtonController::UpdateCounter);
}

MonstersButtonController::~MonstersButtonController() { Unsubscribe(); }

void MonstersButtonController::OnDispose() { Unsubscribe(); }

// Both OnDispose and the destructor come here, so this can run twice for one controller. The
// listener holds a plain pointer to this controller, so it must not stay on a view that outlives
// it.
void MonstersButtonController::Unsubscribe() {
    if (MonstersButtonView* view = _view.Get()) view->Clicked.RemoveListener(this, &MonstersButtonController::OnClicked);
}

bool MonstersButtonController::IsAvailable() const {
    // The level bound is inclusive: with AvailableFromLevel 3, level number 2 gives false and 3
    // gives true.
    return _model->IsEnabledUI && _model->LevelNumber() >= _settings->AvailableFromLevel;
}

void MonstersButtonController::Show() {
    MonstersButtonView* view = _view.Get();
    if (!view) return;
    // Show can also hide: when the button is not available, this passes false.
    view->SetVisibility(IsAvailable());
    UpdateCounter();
}

void MonstersButtonController::Hide() {
    if (MonstersButtonView* view = _view.Get()) view->PlayHideAnimation();
}

void MonstersButtonController::UpdateCounter() {
    if (MonstersButtonView* view = _view.Get()) view->SetCounter(_monstersService->GetUnlockedMonstersCount());
}

void MonstersButtonController::OnClicked() { _popupsManager->ShowPopup(PopupType::Monsters); }

} // namespace Game
