#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"

namespace Engine {
class Collider;
class GameObject;
} // namespace Engine

namespace Game {

// Relays the trigger contacts of its object's collider as signals carrying the other collider's
// object (the evolution and heal gates' fields, the evolution gate's track).
class TriggerComponent : public Engine::Behaviour<TriggerComponent> {
public:
    // Set when the template is built; the object's own collider when unset.
    Engine::Handle<Engine::Collider> _collider;

    Corvane::Signals::Signal<Engine::GameObject*> TriggerEnter;
    Corvane::Signals::Signal<Engine::GameObject*> TriggerExit;
    Corvane::Signals::Signal<Engine::GameObject*> TriggerStay;

    TriggerComponent() = default;
    // The copy is the author's data: no listeners.
    TriggerComponent(const TriggerComponent& other) : Behaviour<TriggerComponent>(other), _collider(other._collider) {}

    Engine::Collider* Collider();
    // Switches the collider on or off.
    void SetEnabled(bool enabled);

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Game
