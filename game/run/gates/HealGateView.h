#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"

namespace Engine {
class GameObject;
}

namespace Game {

class TriggerComponent;

// A gate that heals the squad: Passed fires each time an object tagged "Hero" enters its field
// (the heal-gate controller turns it into GatesEvents.HealGatePassed).
class HealGateView : public Engine::Behaviour<HealGateView> {
public:
    // Set when the template is built.
    Engine::Handle<TriggerComponent> _fieldTrigger;

    Corvane::Signals::Signal<> Passed;

    HealGateView() = default;
    // The copy is the author's data: no listeners.
    HealGateView(const HealGateView& other) : Behaviour<HealGateView>(other), _fieldTrigger(other._fieldTrigger) {}

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnFieldEnter(Engine::GameObject* const& other);
};

} // namespace Game
