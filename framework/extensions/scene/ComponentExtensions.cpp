/*
 * Forwards calls on a component to the scene object that owns it, so showing, hiding, destroying
 * or clearing through one component affects its sibling components too.
 */
#include "framework/extensions/scene/ComponentExtensions.h"

#include "framework/extensions/scene/SceneObjectExtension.h"

#include "engine/scene/GameObject.h"

namespace Corvane::Extensions {

void ComponentExtensions::SetActive(const Engine::Component& component, bool value) {
    component.GetGameObject().SetActive(value);
}

bool ComponentExtensions::IsActiveSelf(const Engine::Component& component) {
    return component.GetGameObject().ActiveSelf();
}

bool ComponentExtensions::IsActiveInHierarchy(const Engine::Component& component) {
    return component.GetGameObject().ActiveInHierarchy();
}

void ComponentExtensions::SafeDestroy(const Engine::Handle<Engine::Component>& component) {
    // The whole scene object is destroyed, not just this component; an empty or dead handle makes
    // the call do nothing.
    if (Engine::Component* live = component.Get()) Engine::Object::Destroy(&live->GetGameObject());
}

void ComponentExtensions::Clear(const Engine::Component& component) {
    SceneObjectExtension::Clear(component.GetGameObject());
}

} // namespace Corvane::Extensions
