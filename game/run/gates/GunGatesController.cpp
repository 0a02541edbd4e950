/*
 * Turns the totals of the gun gates into gun upgrades. Loading a level resets the gates, attaches
 * the listeners and makes the counters endless; a paying gate then loses its HeroPassed listener
 * until a restart puts it back. Clearing the level, disposal and destruction all detach through
 * _listened, so it must hold each gate that was given listeners.
 */
#include "game/run/gates/GunGatesController.h"

#include "framework/animation/Tweener.h"
#include "game/shell/events/GatesEvents.h"
#include "game/shell/events/GunsEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <utility>

namespace Game {

using Corvane::Animation::Tweener;
using Events::GatesEvents;
using Events::GunsEvents;
using Events::LevelEvents;

GunGatesController::GunGatesController(std::shared_ptr<std::vector<GunGateView*>> gates, std::shared_ptr<GameModel> model,
                                       std::shared_ptr<ChestGatesSettings> settings)
    : _gates(std::move(gates)), _model(std::move(model)), _settings(std::move(settings)) {
    AddListener(LevelEvents::Restart, this, &GunGatesController::OnLevelRestart);
    AddListener(LevelEvents::Loaded, this, &GunGatesController::OnLevelLoaded);
    AddListener(LevelEvents::Clear, this, &GunGatesController::OnLevelClear);
}

// The signals refer to this controller, so none may keep a listener past its life. After OnDispose
// the list is empty and this second call does nothing.
GunGatesController::~GunGatesController() { OnLevelClear(); }

void GunGatesController::OnDispose() { OnLevelClear(); }

void GunGatesController::OnLevelLoaded() {
    for (GunGateView* gate : *_gates) {
        gate->ResetState();
        gate->HeroPassed.AddListener(this, &GunGatesController::OnHeroPassed);
        gate->CounterChanged.AddListener(this, &GunGatesController::OnCounterChanged);
        gate->SetCounterInfinite(true);
        // Kept as a handle so that OnLevelClear can tell whether the gate still exists.
        _listened.emplace_back(gate);
    }
}

void GunGatesController::OnLevelRestart() {
    for (GunGateView* gate : *_gates) {
        gate->ResetState();
        // Gates that didn't pay still have their listener; the check keeps them from getting a
        // second one and paying twice.
        if (!gate->HeroPassed.Has(this, &GunGatesController::OnHeroPassed)) {
            gate->HeroPassed.AddListener(this, &GunGatesController::OnHeroPassed);
        }
    }
    StopAllCoroutines();
}

void GunGatesController::OnCounterChanged(ChargeableGate* const& gate) {
    // A hit during a pulse restarts it, so two tweens never fight over the same scale. This also
    // ends other coroutines running on the gate.
    gate->StopAllCoroutines();
    // The tween outlives this call, so the lambda captures a copy of the pointer and not the
    // reference parameter.
    ChargeableGate* target = gate;
    gate->StartCoroutine(Tweener::Tween(_settings->PulseDuration, _settings->PulseCurve,
                                        [target](float scale) { target->SetCounterScale(scale); }));
}

void GunGatesController::OnHeroPassed(GunGateView* const& gate) {
    const float total = gate->GetTotalUpgrade();
    // A gate passed with nothing on it can still pay out when passed again.
    if (total == 0.0f) return;
    DispatchEvent(GatesEvents::GunGatePassed, gate);
    switch (gate->Type()) {
    case GunGateType::Resistance: DispatchEvent(GunsEvents::ResistanceUpgrade, total); break;
    case GunGateType::Damage: DispatchEvent(GunsEvents::GunDamageUpgrade, total); break;
    case GunGateType::Rate: DispatchEvent(GunsEvents::GunRateUpgrade, total); break;
    }
    // Once per run: the restart puts the listener back.
    gate->HeroPassed.RemoveListener(this, &GunGatesController::OnHeroPassed);
}

void GunGatesController::OnLevelClear() {
    for (const Engine::Handle<GunGateView>& handle : _listened) {
        if (GunGateView* gate = handle.Get()) {
            gate->HeroPassed.RemoveListener(this, &GunGatesController::OnHeroPassed);
            gate->CounterChanged.RemoveListener(this, &GunGatesController::OnCounterChanged);
        }
    }
    _listened.clear();
}

} // namespace Game
