/*
 * Holds a scene's name and lists its live roots; destroyed ones still owned are skipped, so
 * RootCount() can be larger.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace Engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (auto& root : _roots)
        if (!root->IsDestroyed()) out.push_back(root.get());
    return out;
}

} // namespace Engine
