/*
 * Runs the multiplier label from game events: the chest shows it and starts a routine that polls
 * the multiplier service, while a reached multiplier sets the text directly and pulses. Both paths
 * end in PlayPulse, which keeps at most one scale tween in _pulse. _isVisible is set together with
 * the show and hide animations and gates the turning of the rays. Load and restart drop every
 * routine, whereas level completion only plays the hide animation.
 */
#include "game/ui/hud/level/MultiplierCounterController.h"

#include "engine/routines/Waits.h"
#include "framework/animation/Tweener.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <utility>

namespace Game {

using Corvane::Animation::Tweener;
using Events::BonusEvents;
using Events::GameEvents;
using Events::LevelEvents;

MultiplierCounterController::MultiplierCounterController(MultiplierCounterView& view, std::shared_ptr<GameModel> model,
                                                         std::shared_ptr<MultiplierCounterSettings> settings,
                                                         std::shared_ptr<MultiplierService> multiplierService)
    : _view(&view), _model(std::move(model)), _settings(std::move(settings)), _multiplierService(std::move(multiplierService)) {
    AddListener(LevelEvents::Restart, this, &MultiplierCounterController::HideImmediately);
    AddListener(LevelEvents::Loaded, this, &MultiplierCounterController::HideImmediately);
    AddListener(LevelEvents::Completed, this, &MultiplierCounterController::Hide);
    AddListener(GameEvents::MultiplierReached, this, &MultiplierCounterController::OnMultiplierReached);
    AddListener(BonusEvents::ChestReached, this, &MultiplierCounterController::OnChestReached);
}

void MultiplierCounterController::Show() {
    if (MultiplierCounterView* view = _view.Get()) view->PlayShowAnimation();
    _isVisible = true;
}

void MultiplierCounterController::Hide() {
    if (MultiplierCounterView* view = _view.Get()) view->PlayHideAnimation();
    _isVisible = false;
}

// Unlike Hide, this also ends the follow routine and the pulse, so neither can write to the label
// after a load or restart. Clearing _pulse keeps PlayPulse from stopping a routine that is already
// gone.
void MultiplierCounterController::HideImmediately() {
    StopAllCoroutines();
    _pulse.reset();
    if (MultiplierCounterView* view = _view.Get()) view->HideImmediately();
    _isVisible = false;
}

void MultiplierCounterController::OnChestReached() {
    Show();
    StartCoroutine(FollowRoutine(this));
}

Engine::Routine MultiplierCounterController::FollowRoutine(MultiplierCounterController* self) {
    // Routines of a controller stop with it, so self is alive at every step.
    float current = self->_multiplierService->GetMinMultiplier();
    // Writes the minimum first, because the loop below touches the text only when the target
    // differs from the last value shown.
    if (MultiplierCounterView* view = self->_view.Get()) view->SetMultiplier(current);
    while (true) {
        // The win is checked before the target is read, so the label keeps the value of the
        // previous step and pulses on it.
        if (self->_model->HeroState == HeroState::Win) {
            self->PlayPulse();
            co_return;
        }
        const float target = self->_multiplierService->GetTargetMultiplier();
        // An exact float comparison is enough here, since current is a plain copy of an earlier
        // target. With a minimum of 1 and targets 1, 1.5, 1.5 the text is rewritten once.
        if (target != current) {
            current = target;
            if (MultiplierCounterView* view = self->_view.Get()) view->SetMultiplier(current);
        }
        Engine::NextFrame next;
        co_await next;
    }
}

void MultiplierCounterController::OnMultiplierReached(const float& multiplier) {
    // Skipped while visible so that a second multiplier doesn't replay the show animation.
    if (!_isVisible) Show();
    if (MultiplierCounterView* view = _view.Get()) view->SetMultiplier(multiplier);
    PlayPulse();
}

void MultiplierCounterController::PlayPulse() {
    // Two tweens running at once would both write the scale each frame, so the earlier one is
    // stopped first.
    if (_pulse) StopCoroutine(_pulse);
    // The tween captures the handle rather than a raw pointer and resolves it at each step, so a
    // view destroyed in mid-pulse is skipped.
    Engine::Handle<MultiplierCounterView> view = _view;
    _pulse = StartCoroutine(Tweener::TweenUnscaled(_settings->PulseDuration, _settings->PulseCurve, [view](float scale) {
        if (MultiplierCounterView* live = view.Get()) live->SetScale(scale);
    }));
}

void MultiplierCounterController::Update(float) {
    // A fixed turn per frame: the rays go round faster at a higher frame rate.
    if (!_isVisible) return;
    if (MultiplierCounterView* view = _view.Get()) view->RotateRays(_settings->RaysSpeed);
}

} // namespace Game
