/*
 * Cuts an object's name at its first underscore, so "Crate_01" becomes "Crate"; names without one,
 * or starting with one, stay unchanged.
 */
#include "game/shell/utils/SceneObjectNameExtensions.h"

#include "engine/scene/GameObject.h"

namespace Game {

void SceneObjectNameExtensions::FixName(Engine::GameObject& object) {
    const std::string& name = object.Name();
    const size_t underscore = name.find('_');
    if (underscore == std::string::npos || underscore == 0) return;
    object.SetName(name.substr(0, underscore));
}

} // namespace Game
