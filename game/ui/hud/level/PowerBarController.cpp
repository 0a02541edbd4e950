/*
 * Turns taps into a power value through three states: Show arms the bar, the first touch starts
 * the timed charge, and StopCharging disables it again. Increase and Update are the two that move
 * the value during a charge, and both pass it through UpdateValue, which keeps the bar and the
 * model's Power equal. A charge ends either in Increase, when the bar is full, or in
 * ChargingRoutine, when the time is up.
 */
#include "game/ui/hud/level/PowerBarController.h"

#include "engine/routines/Waits.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/TouchEvents.h"

#include <algorithm>
#include <utility>

namespace Game {

using Events::BattleEvents;
using Events::BonusEvents;
using Events::GameEvents;
using Events::LevelEvents;
using Events::TouchEvents;

namespace {

// Steps that add up to a full bar (ten taps of 0.1) land a rounding error short of 1 in floats;
// that close counts as full.
constexpr float FullTolerance = 1e-5f;

} // namespace

PowerBarController::PowerBarController(PowerBarView& view, std::shared_ptr<GameModel> model,
                                       std::shared_ptr<PowerBarSettings> settings)
    : _view(&view), _model(std::move(model)), _settings(std::move(settings)) {
    view.HideImmediately();
    AddListener(LevelEvents::Loaded, this, &PowerBarController::Reset);
    AddListener(LevelEvents::Restart, this, &PowerBarController::Reset);
    AddListener(BonusEvents::ChestReached, this, &PowerBarController::Show);
    AddListener(BattleEvents::Win, this, &PowerBarController::Show);
    AddListener(TouchEvents::TouchBegan, this, &PowerBarController::OnTouchBegan);
}

// Stopping the coroutines matters as much as clearing the value: a charge timer left from the
// previous level would otherwise end a charge on the new one.
void PowerBarController::Reset() {
    _state = State::Disabled;
    _value = 0.0f;
    _prevValue = 0.0f;
    _model->Power = 0.0f;
    if (PowerBarView* view = _view.Get()) {
        view->SetValue(0.0f);
        view->HideImmediately();
    }
    StopAllCoroutines();
}

// Only arms the bar; the value is cleared by Reset, not here.
void PowerBarController::Show() {
    _state = State::Idle;
    if (PowerBarView* view = _view.Get()) view->PlayShowAnimation();
}

void PowerBarController::OnTouchBegan(const Engine::Vector3&) {
    switch (_state) {
        case State::Charging: Increase(); break;
        case State::Idle:
            StartCoroutine(ChargingRoutine());
            // The tap that starts the charge also counts as its first step.
            Increase();
            break;
        case State::Disabled: break;
    }
}

Engine::Routine PowerBarController::ChargingRoutine() {
    _state = State::Charging;
    DispatchEvent(GameEvents::PowerStartCharging);
    Engine::WaitForSeconds charge(_settings->ChargeDuration);
    co_await charge;
    // Timed out below full.
    if (_value < 1.0f) StopCharging();
}

void PowerBarController::Increase() {
    _value = std::clamp(_value + _settings->IncreaseStep, 0.0f, 1.0f);
    // Snapping to exactly 1 is what lets the plain comparisons with 1.0f here, in ChargingRoutine
    // and in Update agree on what full means.
    if (_value >= 1.0f - FullTolerance) _value = 1.0f;
    UpdateValue();
    DispatchEvent(GameEvents::PowerCharge);
    if (_value == 1.0f) {
        // Ends the charge timer before the charge is closed, as the full bar has already decided
        // the outcome.
        StopAllCoroutines();
        StopCharging();
    }
}

void PowerBarController::UpdateValue() {
    if (PowerBarView* view = _view.Get()) view->SetValue(_value);
    _model->Power = _value;
    _prevValue = _value;
}

void PowerBarController::Update(float deltaTime) {
    // Drains only during a charge that isn't full. At a DecreaseSpeed of 0.5, a frame of 0.02
    // seconds takes off 0.01, and the clamp stops at 0.
    if (_state != State::Charging || _value >= 1.0f || _value != _prevValue) return;
    _value = std::clamp(_value - _settings->DecreaseSpeed * deltaTime, 0.0f, 1.0f);
    UpdateValue();
}

void PowerBarController::StopCharging() {
    // Disabled makes OnTouchBegan ignore further taps and Update stop draining, so Power holds its
    // final value. It is set before the dispatch, so listeners already see the charge as closed.
    _state = State::Disabled;
    DispatchEvent(GameEvents::PowerCharged);
    Engine::Handle<PowerBarView> view = _view;
    DelayedCall(_settings->HideDelay, [view] {
        if (PowerBarView* live = view.Get()) live->PlayHideAnimation();
    });
}

} // namespace Game
