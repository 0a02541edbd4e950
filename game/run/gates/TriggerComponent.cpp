/*
 * Passes trigger contacts on as signals, so that other components can react to a collider that
 * isn't on their own object.
 */
#include "game/run/gates/TriggerComponent.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace Game {

Engine::Collider* TriggerComponent::Collider() {
    // The search runs only while the handle is empty; its result is kept for later calls.
    if (!_collider) _collider = Engine::Handle<Engine::Collider>(GetGameObject().GetComponent<Engine::Collider>());
    return _collider.Get();
}

void TriggerComponent::SetEnabled(bool enabled) {
    if (Engine::Collider* collider = Collider()) collider->SetEnabled(enabled);
}

void TriggerComponent::OnTriggerEnter(Engine::Collider& other) { TriggerEnter.Invoke(&other.GetGameObject()); }

void TriggerComponent::OnTriggerExit(Engine::Collider& other) { TriggerExit.Invoke(&other.GetGameObject()); }

void TriggerComponent::OnTriggerStay(Engine::Collider& other) { TriggerStay.Invoke(&other.GetGameObject()); }

// Keeps SetEnabled on a clone from switching the template's collider.
void TriggerComponent::OnCloned(const Engine::CloneMap& map) { _collider = map.Remap(_collider); }

} // namespace Game
