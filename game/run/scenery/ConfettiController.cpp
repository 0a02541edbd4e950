/*
 * Puts the confetti view where the boss was beaten and starts the effects for the level type, on
 * either of two boss win events. The view's Started signal comes back here and is sent on as an
 * event, so listeners hear of the confetti after the preset's delay and not at the win itself. A
 * level load or restart hides the view, which also drops a play still waiting.
 */
#include "game/run/scenery/ConfettiController.h"

#include "engine/scene/Transform.h"
#include "game/run/scenery/ConfettiView.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/settings/gameplay/ConfettiSettings.h"
#include "game/shell/state/GameModel.h"

namespace Game {

using Events::BigBossEvents;
using Events::GameEvents;
using Events::LevelEvents;

ConfettiController::ConfettiController(ConfettiView& view, std::shared_ptr<GameModel> model,
                                       std::shared_ptr<ConfettiSettings> settings)
    : _view(&view), _model(std::move(model)), _settings(std::move(settings)) {
    view.Started.AddListener(this, &ConfettiController::OnStarted);
    AddListener(LevelEvents::Loaded, this, &ConfettiController::Hide);
    AddListener(LevelEvents::Restart, this, &ConfettiController::Hide);
    AddListener(GameEvents::BossBeaten, this, &ConfettiController::OnBossBeaten);
    AddListener(BigBossEvents::BattleWin, this, &ConfettiController::OnBossBeaten);
}

// The signal belongs to the view, so a listener left on it would point at a destroyed controller.
ConfettiController::~ConfettiController() {
    if (ConfettiView* view = _view.Get()) view->Started.RemoveListener(this, &ConfettiController::OnStarted);
}

void ConfettiController::OnDispose() {
    if (ConfettiView* view = _view.Get()) view->Started.RemoveListener(this, &ConfettiController::OnStarted);
}

void ConfettiController::OnStarted() { DispatchEvent(GameEvents::Confetti); }

void ConfettiController::Hide() {
    if (ConfettiView* view = _view.Get()) view->Hide();
}

void ConfettiController::OnBossBeaten() {
    ConfettiView* view = _view.Get();
    if (!view) return;
    // Only the height is dropped: a boss at (3, 7, 40) puts the confetti at (3, 0, 40).
    Engine::Vector3 position = _model->BossPosition;
    position.y = 0.0f;
    view->GetTransform().SetRotation(_model->LastArenaTransformData().Rotation);
    view->GetTransform().SetPosition(position);
    view->PlayEffects(_model->LevelType, _settings->GetPreset(_model->LevelType));
}

} // namespace Game
