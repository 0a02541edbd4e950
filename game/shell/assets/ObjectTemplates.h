#pragma once

#include <functional>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Game {

// Template objects built in code and loaded by path like any resource (ObjectTemplateReference).
// A template is an inactive object that survives scene changes, built when it is first loaded and
// destroyed when it is unloaded; its instances are made with Object::Instantiate.
class ObjectTemplates {
public:
    using Builder = std::function<void(Engine::GameObject& root)>;
    // The builder fills the inactive root object named after the path's last part.
    static void Register(std::string_view path, Builder builder);
};

} // namespace Game
