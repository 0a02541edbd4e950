/*
 * Turns two boss events into showing and hiding the caption, which stays up from the arrival until
 * the first shots are due.
 */
#include "game/run/bigboss/BigBossTextController.h"

#include "game/shell/events/BigBossEvents.h"

#include <utility>

namespace Game {

using Events::BigBossEvents;

BigBossTextController::BigBossTextController(BigBossTextView& view, std::shared_ptr<GameModel> model)
    : _view(&view), _model(std::move(model)) {
    AddListener(BigBossEvents::BossReached, this, &BigBossTextController::Show);
    AddListener(BigBossEvents::BattleStarted, this, &BigBossTextController::Hide);
}

void BigBossTextController::Show() {
    if (!_model->IsEnabledUI) return;
    if (BigBossTextView* view = _view.Get()) view->PlayShowAnimation();
}

// Does not test the interface flag, so a caption already up is removed even if the interface was
// switched off since.
void BigBossTextController::Hide() {
    if (BigBossTextView* view = _view.Get()) view->PlayHideAnimation();
}

} // namespace Game
