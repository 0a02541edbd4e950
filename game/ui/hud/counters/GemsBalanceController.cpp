/*
 * Keeps the gems plate in step with the model: level and chest room events switch its visibility,
 * while balance changes move the number it shows. A decrease starts a count at once through the
 * model's own signal, whereas GemsBalanceUpdated announces other changes. Both paths meet in
 * CountToBalance, which starts from _balance, the value each step of CountRoutine writes back.
 * Loading the player's state sets the number without a count.
 */
#include "game/ui/hud/counters/GemsBalanceController.h"

#include "engine/routines/Waits.h"
#include "engine/time/Time.h"
#include "framework/animation/Easing.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/features/ChestRoomEvents.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Game {

using Corvane::Animation::DataTypes::Easing;
using Corvane::Animation::DataTypes::EasingType;
using Events::ChestRoomEvents;
using Events::GameEvents;
using Events::LevelEvents;

GemsBalanceController::GemsBalanceController(GemsBalanceView& view, std::shared_ptr<GameModel> model,
                                             std::shared_ptr<GemsCounterSettings> settings)
    : _view(&view), _model(std::move(model)), _settings(std::move(settings)) {
    AddListener(LevelEvents::Restart, this, &GemsBalanceController::Show);
    AddListener(LevelEvents::Loaded, this, &GemsBalanceController::Show);
    AddListener(LevelEvents::Completed, this, &GemsBalanceController::Show);
    AddListener(ChestRoomEvents::Exit, this, &GemsBalanceController::Show);
    AddListener(LevelEvents::Started, this, &GemsBalanceController::Hide);
    AddListener(ChestRoomEvents::Enter, this, &GemsBalanceController::Hide);
    AddListener(GameEvents::GemsBalanceUpdated, this, &GemsBalanceController::CountToBalance);
    AddListener(GameEvents::PlayerStateLoaded, this, &GemsBalanceController::SetBalanceAtOnce);
    _model->GemsDecreased.AddListener(this, &GemsBalanceController::OnGemsDecreased);
}

// Undoes the constructor's subscription on the model with the same object and method, so the model
// does not call a disposed controller.
void GemsBalanceController::OnDispose() { _model->GemsDecreased.RemoveListener(this, &GemsBalanceController::OnGemsDecreased); }

void GemsBalanceController::Show() {
    if (GemsBalanceView* view = _view.Get()) view->SetVisibility(_model->IsEnabledUI);
}

void GemsBalanceController::Hide() {
    if (GemsBalanceView* view = _view.Get()) view->PlayHideAnimation();
}

void GemsBalanceController::SetBalanceAtOnce() {
    _balance = _model->GemsBalance;
    ShowValue(_balance);
}

void GemsBalanceController::ShowValue(int64_t value) {
    const Corvane::Formatters::LongFormatter* formatter = _settings ? &_settings->BalanceFormatter : nullptr;
    if (GemsBalanceView* view = _view.Get()) view->SetValue(value, formatter);
}

void GemsBalanceController::CountToBalance() {
    // Two counts running together would write _balance in turn and make the number jump. If a
    // count from 100 to 200 is stopped at 175 and the balance is now 250, the next one runs from
    // 175 to 250.
    StopAllCoroutines();
    // The end is read once here, so a later change of the balance moves the target only through
    // another call.
    StartCoroutine(CountRoutine(this, _balance, _model->GemsBalance));
}

Engine::Routine GemsBalanceController::CountRoutine(GemsBalanceController* self, int64_t start, int64_t end) {
    // Routines of a controller stop with it, so self is alive at every step. One step per frame
    // on unscaled time; the first already counts this frame, the last lands on the end exactly.
    const float duration = self->_settings->ChangeDuration;
    const auto easing = Easing::GetEasingMethod(EasingType::QuadOut);
    const double from = static_cast<double>(start);
    // Halfway through the duration the quadratic easing gives 0.75, so a count from 100 to 200
    // shows 175. When gems are spent the span is negative and the same formula counts down.
    const double span = static_cast<double>(end) - from;
    float elapsed = 0.0f;
    while (true) {
        elapsed += Engine::Time::UnscaledDeltaTime();
        // A duration of zero or less gives full progress on the first step, which also avoids the
        // division.
        const float progress = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        // Half to even, as the plate has always rounded; the end is the model's value itself.
        self->_balance = progress >= 1.0f ? end : static_cast<int64_t>(std::nearbyint(from + span * easing(progress)));
        self->ShowValue(self->_balance);
        if (progress >= 1.0f) break;
        Engine::NextFrame next;
        co_await next;
    }
}

} // namespace Game
