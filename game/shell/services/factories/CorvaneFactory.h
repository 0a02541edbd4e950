#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "framework/pooling/Factory.h"

#include <memory>
#include <vector>

namespace Game {

// A factory of one kind of level object, cleared all at once when a level is cleared.
class ICorvaneFactory {
public:
    virtual ~ICorvaneFactory() = default;
    virtual void Clear() = 0;
};

// The framework factory of one view type, under one layer, that also records what it handed out
// since the last Clear: in a list shared through the container with the controllers that walk it,
// or in a list of its own.
template <class T>
class CorvaneFactory : public ICorvaneFactory {
public:
    using List = std::vector<T*>;

    CorvaneFactory(T& prefab, Engine::Transform& layer, std::shared_ptr<List> instances = nullptr)
        : _instances(instances ? std::move(instances) : std::make_shared<List>()),
          _layer(&layer),
          _factory(prefab, &layer, prefab.GetGameObject().Name()) {
        _factory.AutoActivate = true;
        _factory.UsePoolContainer = false;
    }

    // The most recently returned instance when there is one (re-parented under the layer with
    // zero local placement, active), else a new copy of the template named after it. Templates
    // wait inactive, so new copies are switched on as reused ones are.
    T* Instantiate() {
        T* instance = _factory.Create(_layer.Get());
        if (!instance) return nullptr;
        if (!instance->GetGameObject().ActiveSelf()) instance->GetGameObject().SetActive(true);
        _instances->push_back(instance);
        _handedOut.emplace_back(instance);
        return instance;
    }

    // Every instance handed out goes back: inactive, zero local placement, left under its
    // parent, on the idle stack. The list is empty afterwards.
    void Clear() override {
        for (const Engine::Handle<T>& handle : _handedOut) {
            // Instances destroyed meanwhile (with their scene) are simply forgotten.
            if (T* instance = handle.Get()) _factory.Dispose(instance);
        }
        _handedOut.clear();
        _instances->clear();
    }

    const List& Instances() const { return *_instances; }
    const std::shared_ptr<List>& SharedInstances() const { return _instances; }
    size_t IdleCount() const { return _factory.PooledCount(); }

private:
    std::shared_ptr<List> _instances;
    // The same instances as handles, so that clearing never touches a destroyed one.
    std::vector<Engine::Handle<T>> _handedOut;
    Engine::Handle<Engine::Transform> _layer;
    Corvane::Essence::Factory<T> _factory;
};

} // namespace Game
