#pragma once

namespace Engine {
class GameObject;
}

namespace Game {

class SceneObjectNameExtensions {
public:
    // Cuts the name just before its first "_" ("Gem_Blue_2" becomes "Gem"); a name without
    // "_", or that starts with it, stays as it is.
    static void FixName(Engine::GameObject& object);
};

} // namespace Game
