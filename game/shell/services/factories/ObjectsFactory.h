#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/shell/services/factories/CorvaneFactory.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <utility>
#include <vector>

namespace Game {

class ObstacleView;

// Level objects are never destroyed between levels: the level controller takes them from one
// cache per view type while it builds a level and hands them all back when it clears it. Each
// view type has its own CorvaneFactory under a layer object of the level root ("Gems", "Gates",
// ...), made on first use. The registrations by view type come with the views.
class ObjectsFactory {
public:
    enum class Layer { Balls = 0, Gems = 1, Keys = 2, Orbs = 3, Gates = 4, Obstacles = 5, Arenas = 6, Finisher = 7, Walls = 8 };
    static const char* LayerName(Layer layer);

    // The level's scene root: layer objects are created under it.
    explicit ObjectsFactory(Engine::Transform& levelRoot);

    // An instance from the factory registered for exactly T; a type without one is a set-up
    // error (std::logic_error naming it).
    template <class T>
    T* Instantiate() {
        return FactoryOf<T>().Instantiate();
    }
    // The same, and the instance joins the shared list of moving obstacles (when one is set), which
    // the obstacles controller drives.
    template <class T>
    T* InstantiateObstacle() {
        T* instance = Instantiate<T>();
        if (_obstacles) _obstacles->push_back(instance);
        return instance;
    }
    // The shared list of moving obstacles, emptied by Clear.
    void SetObstacles(std::shared_ptr<std::vector<ObstacleView*>> obstacles) { _obstacles = std::move(obstacles); }
    const std::shared_ptr<std::vector<ObstacleView*>>& Obstacles() const { return _obstacles; }
    // Every registered factory, in registration order, takes its instances back; the obstacle
    // list is emptied.
    void Clear();

    // The layer's object, created (named after the layer) on first use.
    Engine::GameObject& GetLayer(Layer layer);

    template <class T>
    CorvaneFactory<T>& RegisterFactory(T& prefab, Layer layer, std::shared_ptr<std::vector<T*>> instances = nullptr) {
        return RegisterFactory(prefab, GetLayer(layer).GetTransform(), std::move(instances));
    }
    template <class T>
    CorvaneFactory<T>& RegisterFactory(T& prefab, Engine::Transform& parent, std::shared_ptr<std::vector<T*>> instances = nullptr) {
        auto factory = std::make_unique<CorvaneFactory<T>>(prefab, parent, std::move(instances));
        CorvaneFactory<T>& result = *factory;
        auto [it, added] = _factories.try_emplace(std::type_index(typeid(T)), nullptr);
        if (!added) throw std::logic_error("ObjectsFactory: a factory of " + Engine::TypeOf<T>().FullName() + " is already registered.");
        it->second = factory.get();
        _order.push_back(std::move(factory));
        return result;
    }
    template <class T>
    bool HasFactory() const {
        return _factories.contains(std::type_index(typeid(T)));
    }

private:
    template <class T>
    CorvaneFactory<T>& FactoryOf() {
        auto it = _factories.find(std::type_index(typeid(T)));
        if (it == _factories.end()) {
            throw std::logic_error("ObjectsFactory: no factory of " + Engine::TypeOf<T>().FullName() + " is registered.");
        }
        return static_cast<CorvaneFactory<T>&>(*it->second);
    }

    Engine::Handle<Engine::Transform> _levelRoot;
    // Lookups by exact view type; clearing in registration order.
    std::map<std::type_index, ICorvaneFactory*> _factories;
    std::vector<std::unique_ptr<ICorvaneFactory>> _order;
    std::map<Layer, Engine::Handle<Engine::GameObject>> _layers;
    std::shared_ptr<std::vector<ObstacleView*>> _obstacles;
};

} // namespace Game
