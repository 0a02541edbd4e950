#pragma once

#include "engine/scene/GameObject.h"

#include <vector>

namespace Engine {

// Every component of type T on the root and below it, inactive objects included, in hierarchy
// order (views collect their widgets and localized texts this way at binding time).
template <class T>
std::vector<T*> FindAllComponents(const GameObject& root) {
    return root.GetComponentsInChildren<T>(true);
}

} // namespace Engine
