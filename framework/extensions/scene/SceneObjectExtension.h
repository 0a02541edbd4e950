#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <string>
#include <string_view>

namespace Corvane::Extensions {

// Helpers on scene objects: show, hide, find and create children, destroy safely.
class SceneObjectExtension {
public:
    static void Show(Engine::GameObject& sceneObject) { sceneObject.SetActive(true); }
    static void Hide(Engine::GameObject& sceneObject) { sceneObject.SetActive(false); }

    // A new empty object under this one, placed by its local values (identity), not its world position.
    static Engine::GameObject* CreateChild(Engine::GameObject& sceneObject, std::string name);
    // The direct child of that name, or the child a path names ("a/b"); null when there is none.
    static Engine::GameObject* GetChild(const Engine::GameObject& sceneObject, std::string_view name);
    template <class T>
    static T* GetChildComponent(const Engine::GameObject& sceneObject, std::string_view name) {
        Engine::GameObject* child = GetChild(sceneObject, name);
        return child ? child->GetComponent<T>() : nullptr;
    }

    // Destroys every child at once, from the last child to the first.
    static void Clear(Engine::GameObject& sceneObject);

    // Destroy (at the end of the frame) / destroy now, when the object still exists.
    static void SafeDestroy(const Engine::Handle<Engine::GameObject>& sceneObject);
    static void SafeDestroyImmediate(const Engine::Handle<Engine::GameObject>& sceneObject);
};

} // namespace Corvane::Extensions
