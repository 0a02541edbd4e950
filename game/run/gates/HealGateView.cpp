/*
 * Turns contacts in the gate's field into Passed by listening to the field's trigger from Awake
 * on.
 */
#include "game/run/gates/HealGateView.h"

#include "engine/scene/GameObject.h"
#include "game/run/gates/TriggerComponent.h"
#include "game/shell/utils/SceneObjectNameExtensions.h"

namespace Game {

void HealGateView::Awake() {
    SceneObjectNameExtensions::FixName(GetGameObject());
    if (TriggerComponent* field = _fieldTrigger.Get()) field->TriggerEnter.AddListener(this, &HealGateView::OnFieldEnter);
}

void HealGateView::OnFieldEnter(Engine::GameObject* const& other) {
    if (other && other->CompareTag("Hero")) Passed.Invoke();
}

// Without the remap, a clone's handle would still name the template's field, and Awake would
// listen there.
void HealGateView::OnCloned(const Engine::CloneMap& map) { _fieldTrigger = map.Remap(_fieldTrigger); }

} // namespace Game
