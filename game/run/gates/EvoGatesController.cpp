/*
 * Drives the evolution gates from level events and frame updates. A load prepares each gate,
 * subscribes to it and measures its place on the road; Update then moves the arrows and the
 * movable gates from those values. A charge starts the opening routine, and a pass is turned into
 * monster and gate events. Subscriptions are recorded in _listened and undone on clear, disposal
 * or destruction.
 */
#include "game/run/gates/EvoGatesController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/shell/events/GatesEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"

#include <cmath>
#include <utility>

namespace Game {

using Events::GatesEvents;
using Events::LevelEvents;
using Events::MonsterEvents;

EvoGatesController::EvoGatesController(std::shared_ptr<std::vector<EvoGateView*>> gates, std::shared_ptr<GameModel> model,
                                       std::shared_ptr<EvoGatesSettings> settings, std::shared_ptr<RoadService> roadService)
    : _gates(std::move(gates)), _model(std::move(model)), _settings(std::move(settings)), _roadService(std::move(roadService)) {
    AddListener(LevelEvents::Restart, this, &EvoGatesController::OnLevelRestart);
    AddListener(LevelEvents::Loaded, this, &EvoGatesController::OnLevelLoaded);
    AddListener(LevelEvents::Clear, this, &EvoGatesController::OnLevelClear);
}

EvoGatesController::~EvoGatesController() { OnLevelClear(); }

void EvoGatesController::OnDispose() { OnLevelClear(); }

void EvoGatesController::OnLevelLoaded() {
    for (EvoGateView* gate : *_gates) {
        gate->ResetState();
        gate->SetColorPreset(_settings->GetColorPreset(gate->Type()));
        // A signal keeps one copy of a handler: a second load adds nothing.
        gate->Charged.AddListener(this, &EvoGatesController::OnCharged);
        gate->Passed.AddListener(this, &EvoGatesController::OnPassed);
        _listened.emplace_back(gate);
        gate->Timer = 0.0f;
        // Measured once per load; Update only subtracts the hero's distance from it.
        gate->Distance = _roadService->GetDistance(gate->GetTransform().Position());
    }
}

void EvoGatesController::OnLevelRestart() {
    for (EvoGateView* gate : *_gates) {
        gate->SetColorPreset(_settings->GetColorPreset(gate->Type()));
        gate->ResetState();
        gate->Timer = 0.0f;
    }
    // Without this, an opening under way would go on fading in the field that ResetState has just
    // closed.
    StopAllCoroutines();
}

void EvoGatesController::Update(float deltaTime) {
    const EvoGatesSettings& settings = *_settings;
    for (EvoGateView* gate : *_gates) {
        if (gate->Type() != EvoGateType::Chargeable || gate->IsCharged()) {
            // Timer starts at 0, so the arrow starts from its middle. With amplitude 0.2 and speed
            // 2, a Timer of 0.785 gives a sine of about 1 and a height of 0.2. Timer stands still
            // while a gate is closed, so a newly charged one starts bobbing from 0 without a jump.
            gate->SetArrowY(settings.ArrowAmplitudeY * std::sin(gate->Timer * settings.ArrowSpeedY));
            gate->Timer += deltaTime;
        } else {
            gate->SetArrowY(0.0f);
        }
        // The offset follows distance and not time, so the swing stops when the hero does. With
        // the gate at 50, DistanceOffset 5 and the hero at 45, the sine's argument is 0 and the
        // gate is centred.
        if (gate->IsMovable()) {
            // In phase with the hero's distance: the gate swings as the hero comes near.
            gate->SetOffset(settings.MaxMovingOffset *
                            std::sin((gate->Distance - settings.DistanceOffset - _model->HeroDistance) * settings.MovingSpeed));
        }
    }
}

void EvoGatesController::OnCharged(ChargeableGate* const& gate) {
    DispatchEvent(GatesEvents::EvoGateCharged);
    // The controller's own routine, so a restart stops it.
    if (auto* evo = Engine::GameObject::As<EvoGateView>(*gate)) StartCoroutine(evo->ChargedCoroutine(_settings->ActivationDuration));
}

void EvoGatesController::OnPassed(EvoGateView* const& gate) {
    // A Chargeable gate counts as an upgrade with no test of its charge, because its field trigger
    // stays off until it opens. A Downgrade sends no EvoGatePassed.
    switch (gate->Type()) {
    case EvoGateType::Upgrade:
    case EvoGateType::Chargeable:
        DispatchEvent(MonsterEvents::Upgrade);
        DispatchEvent(GatesEvents::EvoGatePassed);
        break;
    case EvoGateType::Downgrade: DispatchEvent(MonsterEvents::Downgrade); break;
    }
}

void EvoGatesController::OnLevelClear() {
    for (const Engine::Handle<EvoGateView>& handle : _listened) {
        // A gate destroyed since the load gives null here and is skipped.
        if (EvoGateView* gate = handle.Get()) {
            gate->Charged.RemoveListener(this, &EvoGatesController::OnCharged);
            gate->Passed.RemoveListener(this, &EvoGatesController::OnPassed);
        }
    }
    _listened.clear();
}

} // namespace Game
