#pragma once

#include "engine/core/Log.h"
#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace Corvane::Essence {

// Makes copies of a template object (T is a component on it) and keeps returned copies for
// reuse, last in first out. Create() hands out a pooled copy (re-parented with its stored local
// placement, activated when AutoActivate) or a new one; Dispose(instance) deactivates it, resets
// its local placement and parks it under the pool container (an inactive object named
// "<T> Pool", made on first need) when UsePoolContainer. Fill(n) makes copies ahead, at loading
// time, so that play creates no scene objects.
//
// The factory refers to its template and pooled copies through weak handles: a pooled copy that
// was destroyed meanwhile (say, with its scene) is skipped, and a destroyed container is made
// again. Disposing a copy that is already pooled is ignored with a warning.
template <class T>
    requires std::is_base_of_v<Engine::Component, T>
class Factory {
public:
    explicit Factory(T& templateComponent) : Factory(templateComponent, nullptr, std::string()) {}
    Factory(T& templateComponent, std::string name) : Factory(templateComponent, nullptr, std::move(name)) {}
    Factory(T& templateComponent, Engine::Transform* placeholder)
        : Factory(templateComponent, placeholder, std::string()) {}
    // An empty name means the template's name.
    Factory(T& templateComponent, Engine::Transform* placeholder, std::string name)
        : Placeholder(placeholder),
          _template(&templateComponent),
          _name(name.empty() ? templateComponent.GetGameObject().Name() : std::move(name)) {}

    // Activate a reused copy when it is handed out.
    bool AutoActivate = true;
    // Park returned copies under the pool container.
    bool UsePoolContainer = true;
    // Default parent of created copies; may be empty.
    Engine::Handle<Engine::Transform> Placeholder;

    T* Create() { return Create(Placeholder.Get()); }

    T* Create(Engine::Transform* parent) {
        while (!_pool.empty()) {
            T* instance = _pool.back().Get();
            _pool.pop_back();
            if (!instance) continue; // destroyed while pooled
            instance->GetTransform().SetParent(parent, false);
            if (AutoActivate) instance->GetGameObject().SetActive(true);
            return instance;
        }
        return Instantiate(parent);
    }

    void Dispose(T* instance) {
        if (!instance || instance->IsDestroyed()) return;
        if (IsPooled(*instance)) {
            Engine::Log::Warning("Trying to dispose \"" + instance->GetGameObject().Name() + "\" instance twice.");
            return;
        }
        instance->GetGameObject().SetActive(false);
        Engine::Transform& transform = instance->GetTransform();
        transform.SetLocalPosition(Engine::Vector3(0.0f));
        transform.SetLocalRotation(Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        transform.SetLocalScale(Engine::Vector3(1.0f));
        if (UsePoolContainer) transform.SetParent(&PoolContainer(), false);
        _pool.emplace_back(instance);
    }
    // Disposes each in order, then empties the list.
    void Dispose(std::vector<T*>& list) {
        for (T* instance : list) Dispose(instance);
        list.clear();
    }
    // Disposes each and clears its slot.
    void Dispose(std::span<T*> array) {
        for (T*& slot : array) {
            Dispose(slot);
            slot = nullptr;
        }
    }

    void Fill(int amount) {
        Engine::Transform* parent = UsePoolContainer ? &PoolContainer() : Placeholder.Get();
        for (int i = 0; i < amount; ++i) {
            T* instance = Instantiate(parent);
            if (!instance) return;
            instance->GetGameObject().SetActive(false);
            _pool.emplace_back(instance);
        }
    }

    // Copies waiting for reuse (destroyed ones included until Create skips them).
    size_t PooledCount() const { return _pool.size(); }
    const std::string& Name() const { return _name; }

private:
    T* Instantiate(Engine::Transform* parent) {
        T* templateComponent = _template.Get();
        if (!templateComponent) {
            Engine::Log::Error("Factory of \"" + _name + "\": its template was destroyed.");
            return nullptr;
        }
        T* instance = Engine::Object::Instantiate(*templateComponent, parent, false);
        if (instance && !_name.empty()) instance->GetGameObject().SetName(_name);
        return instance;
    }

    bool IsPooled(const T& instance) const {
        return std::any_of(_pool.begin(), _pool.end(),
                           [&](const Engine::Handle<T>& pooled) { return pooled.Get() == &instance; });
    }

    Engine::Transform& PoolContainer() {
        if (!_poolContainer.IsAlive()) InitPoolContainer();
        return _poolContainer->GetTransform();
    }
    void InitPoolContainer() {
        Engine::GameObject* container = Engine::GameObject::Create(Engine::TypeOf<T>().Name() + " Pool");
        container->SetActive(false);
        _poolContainer = Engine::Handle<Engine::GameObject>(container);
    }

    Engine::Handle<T> _template;
    std::string _name;
    std::vector<Engine::Handle<T>> _pool;
    Engine::Handle<Engine::GameObject> _poolContainer;
};

} // namespace Corvane::Essence
