/*
 * Creates, finds and destroys scene objects below or behind a given one. Lookups return null on a
 * miss, and the destroy helpers work through handles, so an object that has already gone is
 * skipped.
 */
#include "framework/extensions/scene/SceneObjectExtension.h"

#include "engine/scene/Transform.h"

#include <vector>

namespace Corvane::Extensions {

Engine::GameObject* SceneObjectExtension::CreateChild(Engine::GameObject& sceneObject, std::string name) {
    // The name is taken by value and moved on, so a caller's temporary string is not copied again.
    return Engine::GameObject::Create(std::move(name), &sceneObject.GetTransform());
}

Engine::GameObject* SceneObjectExtension::GetChild(const Engine::GameObject& sceneObject, std::string_view name) {
    Engine::Transform* child = sceneObject.GetTransform().Find(name);
    return child ? &child->GetGameObject() : nullptr;
}

void SceneObjectExtension::Clear(Engine::GameObject& sceneObject) {
    // The children are taken first: destroy hooks may add or move children while this runs.
    std::vector<Engine::Handle<Engine::GameObject>> children;
    // Handles rather than raw pointers, because destroying one child may also destroy another
    // still in the list.
    for (const auto& child : sceneObject.Children()) children.emplace_back(child.get());
    // A child that a destroy hook adds meanwhile is not in the list and stays.
    for (auto it = children.rbegin(); it != children.rend(); ++it) Engine::Object::DestroyImmediate(it->Get());
}

void SceneObjectExtension::SafeDestroy(const Engine::Handle<Engine::GameObject>& sceneObject) {
    if (Engine::GameObject* live = sceneObject.Get()) Engine::Object::Destroy(live);
}

void SceneObjectExtension::SafeDestroyImmediate(const Engine::Handle<Engine::GameObject>& sceneObject) {
    if (Engine::GameObject* live = sceneObject.Get()) Engine::Object::DestroyImmediate(live);
}

} // namespace Corvane::Extensions
