/*
 * Runs the hit counting for one group of gates from a level's loading to its clearing. Loading
 * fetches the gates, resets them and hooks three signals on each. A hit then goes from
 * BulletTriggered through UpdateCounter to SetCounterValue, which raises CounterChanged and, at 0
 * on a finite gate, Charged, all inside the same call. Clearing, disposal and destruction share
 * one handler that takes the hooks off.
 */
#include "game/run/gates/ChargeableGatesController.h"

#include "framework/animation/Easing.h"
#include "framework/animation/Tweener.h"
#include "game/shell/events/GatesEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <utility>

namespace Game {

using Corvane::Animation::Tweener;
using Events::GatesEvents;
using Events::LevelEvents;

ChargeableGatesController::ChargeableGatesController(std::shared_ptr<ChargeableGatesSource> gates,
                                                     std::shared_ptr<ChargeableGatesSettings> settings)
    : _gates(gates ? gates->Gates : nullptr), _settings(std::move(settings)) {
    AddListener(LevelEvents::Restart, this, &ChargeableGatesController::Reset);
    AddListener(LevelEvents::Loaded, this, &ChargeableGatesController::OnLevelLoaded);
    AddListener(LevelEvents::Clear, this, &ChargeableGatesController::OnLevelClear);
}

// Clearing twice does no harm: after OnDispose both lists are empty and the loop has nothing to
// visit.
ChargeableGatesController::~ChargeableGatesController() { OnLevelClear(); }

void ChargeableGatesController::OnDispose() { OnLevelClear(); }

void ChargeableGatesController::OnLevelLoaded() {
    _current.clear();
    if (_gates) _gates(_current);
    Reset();
    // _current holds raw pointers that Reset follows at every restart, so the gates must live
    // until the clearing. The handles collected here are not dropped by a new load, which lets the
    // clearing still reach gates of an earlier one.
    for (ChargeableGate* gate : _current) _listened.emplace_back(gate);
}

void ChargeableGatesController::Reset() {
    for (ChargeableGate* gate : _current) {
        // A counter still shrinking from the last run's charge would vanish again after the reset.
        gate->StopAllCoroutines();
        gate->ResetCounter();
    }
    // After a load all three listeners are added; after a charge just BulletTriggered is missing,
    // since OnBulletTriggered removes no other.
    for (ChargeableGate* gate : _current) {
        // Only when not yet there: a listener removed at a charge comes back behind the ones
        // other controllers added meanwhile.
        if (!gate->BulletTriggered.Has(this, &ChargeableGatesController::OnBulletTriggered)) {
            gate->BulletTriggered.AddListener(this, &ChargeableGatesController::OnBulletTriggered);
        }
        if (!gate->CounterChanged.Has(this, &ChargeableGatesController::OnCounterChanged)) {
            gate->CounterChanged.AddListener(this, &ChargeableGatesController::OnCounterChanged);
        }
        if (!gate->Charged.Has(this, &ChargeableGatesController::OnCharged)) {
            gate->Charged.AddListener(this, &ChargeableGatesController::OnCharged);
        }
    }
}

// With the counter at 2, the first hit shows 1 and keeps listening; the second shows 0, raises
// Charged and then unhooks this method. An infinite gate climbing from a negative capacity can
// also pass 0, which is why the kind of gate is checked as well.
void ChargeableGatesController::OnBulletTriggered(ChargeableGate* const& gate) {
    const int value = gate->UpdateCounter();
    gate->SetCounterValue(value);
    // A charged gate counts no more hits until the next reset.
    if (value == 0 && !gate->IsCounterInfinite()) {
        gate->BulletTriggered.RemoveListener(this, &ChargeableGatesController::OnBulletTriggered);
    }
}

void ChargeableGatesController::OnCounterChanged(ChargeableGate* const& gate) {
    // Two hits closer together than the pulse duration would otherwise leave two tweens writing
    // the same scale. This stops all coroutines of the gate component, whoever started them.
    gate->StopAllCoroutines();
    // The tween's callback runs after this method has returned, so it captures a copy of the
    // pointer and not the reference parameter.
    ChargeableGate* target = gate;
    gate->StartCoroutine(Tweener::Tween(_settings->CounterPulseDuration, _settings->CounterPulseCurve,
                                        [target](float scale) { target->SetCounterScale(scale); }));
}

void ChargeableGatesController::OnCharged(ChargeableGate* const& gate) {
    if (gate->IsHidableCounter()) {
        // The same hit raised CounterChanged a moment ago and started a pulse; left running, it
        // would fight the shrink from 1 to 0 over the scale. ResetCounter brings the scale back to
        // 1.
        gate->StopAllCoroutines();
        ChargeableGate* target = gate;
        gate->StartCoroutine(Tweener::TweenValue(1.0f, 0.0f, _settings->CounterHideDuration,
                                                 Corvane::Animation::DataTypes::Easing::SlowBackIn,
                                                 [target](float scale) { target->SetCounterScale(scale); }));
    }
    DispatchEvent(GatesEvents::GateCharged, gate);
}

void ChargeableGatesController::OnLevelClear() {
    for (const Engine::Handle<ChargeableGate>& handle : _listened) {
        // A handle whose gate no longer exists gives null and is skipped, which the raw pointers
        // in _current could not tell.
        if (ChargeableGate* gate = handle.Get()) {
            gate->BulletTriggered.RemoveListener(this, &ChargeableGatesController::OnBulletTriggered);
            gate->CounterChanged.RemoveListener(this, &ChargeableGatesController::OnCounterChanged);
            gate->Charged.RemoveListener(this, &ChargeableGatesController::OnCharged);
        }
    }
    _listened.clear();
    _current.clear();
}

} // namespace Game
