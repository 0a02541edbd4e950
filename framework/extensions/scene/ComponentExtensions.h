#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Corvane::Extensions {

// Helpers on a component, acting on its scene object.
class ComponentExtensions {
public:
    static void SetActive(const Engine::Component& component, bool value);
    static void Show(const Engine::Component& component) { SetActive(component, true); }
    static void Hide(const Engine::Component& component) { SetActive(component, false); }
    static bool IsActiveSelf(const Engine::Component& component);
    static bool IsActiveInHierarchy(const Engine::Component& component);

    // Destroys the component's scene object (at the end of the frame) when the component still exists.
    static void SafeDestroy(const Engine::Handle<Engine::Component>& component);
    // Destroys every child of the component's scene object at once, the last child first.
    static void Clear(const Engine::Component& component);
};

} // namespace Corvane::Extensions
