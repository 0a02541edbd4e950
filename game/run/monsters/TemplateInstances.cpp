/*
 * Looks templates up by name in the resources and turns them into named copies under a given
 * parent.
 */
#include "game/run/monsters/TemplateInstances.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

namespace Game {

Engine::GameObject* InstantiateTemplate(const Engine::GameObject& original, Engine::Transform& parent, bool active) {
    Engine::GameObject* instance = Engine::Object::Instantiate(original, &parent, false);
    if (!instance) return nullptr;
    instance->SetName(original.Name());
    instance->SetActive(active);
    return instance;
}

Engine::GameObject* FindTemplate(const std::string& name) {
    if (name.empty()) return nullptr;
    std::shared_ptr<Engine::GameObject> found = Engine::Resources::Load<Engine::GameObject>(name);
    // The shared pointer ends with this call, so the raw pointer is good only while the resources'
    // cache holds the object.
    return found.get();
}

} // namespace Game
