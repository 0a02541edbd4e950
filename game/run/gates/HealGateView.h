#pragma once

#include "engine/scene/Component.h"
#include "framework/events/Signal.h"

namespace Game {

// A gate that heals the squad: Passed fires when a collider of an object tagged "Hero" enters
// its field (the heal-gate controller turns it into GatesEvents.HealGatePassed).
class HealGateView : public Engine::Behaviour<HealGateView> {
public:
    HealGateView() = default;
    HealGateView(const HealGateView&) = default;

    Corvane::Signals::Signal<> Passed;

    void OnTriggerEnter(Engine::Collider& other) override;
};

} // namespace Game
