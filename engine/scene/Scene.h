#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A loaded (or loading) scene: a name and the root objects it owns. Scene objects stay valid
// for the life of the runtime; an unloaded scene reads IsLoaded() == false and has no roots.
class Scene {
public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _loaded; }
    int RootCount() const { return static_cast<int>(_roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    friend class Object;
    friend class SceneManager;

    std::string _name;
    bool _loaded = false;
    bool _unloading = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

} // namespace Engine
