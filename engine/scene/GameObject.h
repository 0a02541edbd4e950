#pragma once

#include "engine/reflect/TypeOf.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentKind.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <typeinfo>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Scene;
class World;

// A node of the scene graph: name, tag, layer, active flag, components and children.
// It owns its components (its Transform first) and its child objects; its scene owns the roots.
class GameObject final : public Object {
public:
    // A new, active, empty object with a Transform, as a root of the active scene or under parent.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Same, into a given scene (used by scene builders).
    static GameObject* Create(std::string name, Scene& scene);

    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Tags are free text; "Untagged" by default. "MainCamera" marks the main camera.
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    // Layer index 0..31; names come from LayerMask.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }

    // Adds a component built from the arguments. On an object active in the hierarchy its
    // Awake and (when enabled) OnEnable run before this returns.
    template <class T, class... Args>
        requires std::is_base_of_v<Component, T>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // The first component of type T (or derived from it) on this object, in the order added.
    // Looked up by T's registry index: the object remembers recent answers in a small table
    // keyed by that index (forgotten whenever a component is added or destroyed), else each
    // component's kind table says whether it is a T (see ComponentKind). No cast and no name
    // comparison once a kind has been asked for T. Main thread only.
    template <class T>
    T* GetComponent() const {
        const uint32_t index = TypeIndexOf<T>();
        RecentLookup& slot = _recent[index % kRecentLookups];
        if (slot.Index == index) return static_cast<T*>(slot.Part);
        T* found = FindComponent<T>(index);
        slot = {index, found};
        return found;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectOwn(out);
        return out;
    }
    // Fills `results` (cleared first); reusing one list allocates nothing once it is large enough.
    template <class T>
    void GetComponents(std::vector<T*>& results) const {
        results.clear();
        if (GetComponent<T>()) CollectOwn(results);
    }
    // The T part of a component (T a component class or an interface mixed into one), or null:
    // the lookup's answer without a cast.
    template <class T>
    static T* As(Component& component) {
        return Match<T>(component, TypeIndexOf<T>());
    }
    // Calls f(T&) for every component of type T on this object in the order added, without
    // building a list. The components must not be added or removed meanwhile.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        if (!GetComponent<T>()) return; // the remembered "none" spares the walk
        const uint32_t index = TypeIndexOf<T>();
        for (auto& c : _components)
            if (T* t = Match<T>(*c, index); t && !c->_destroying) f(*t);
    }
    // This object and its descendants, depth first in child order; inactive objects are skipped
    // (with their subtrees) unless includeInactive. Disabled components count.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Calls f(T&) for what GetComponentsInChildren would list, in the same order, without building
    // the list. The hierarchy and the components must not change meanwhile.
    template <class T, class F>
    void ForEachComponentInChildren(bool includeInactive, F&& f) const {
        if (!includeInactive && !_activeInHierarchy) return;
        const uint32_t index = TypeIndexOf<T>();
        for (auto& c : _components)
            if (T* t = Match<T>(*c, index); t && !c->_destroying) f(*t);
        for (auto& child : _children) child->ForEachComponentInChildren<T>(includeInactive, f);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object, then its parent, and so on up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (includeInactive || o->_activeInHierarchy)
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* o = this; o; o = o->_parent)
            if (includeInactive || o->_activeInHierarchy) o->CollectOwn(out);
        return out;
    }
    // Every component in the order added (the Transform first).
    std::vector<Component*> Components() const;

    GameObject* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }

    // Calls f(component) for every live component of this object (the physics layer uses it to
    // deliver trigger and collision callbacks); exceptions are caught and logged per component.
    template <class F>
    void SendToComponents(const char* hookName, F&& f);

    // Lookups over every loaded scene, in scene order then hierarchy order; active objects only.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

private:
    friend class Transform;
    friend class World;
    friend class Scene;
    friend class Object;

    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    T* FindComponent(uint32_t index) const {
        for (auto& c : _components)
            if (T* t = Match<T>(*c, index); t && !c->_destroying) return t;
        return nullptr;
    }
    // Called whenever the live components change (one added, one marked destroying).
    void ForgetLookups() const {
        for (auto& slot : _recent) slot = {};
    }

    // The T part of a component, or null when it is not a T.
    template <class T>
    static T* Match(Component& c, uint32_t index) {
        const Detail::ComponentKind& kind = *c._kind;
        int32_t offset = kind.Offset(index);
        if (offset == Detail::ComponentKind::NoMatch) return nullptr;
        if (offset == Detail::ComponentKind::Unknown) {
            offset = kind.Resolve(index, c, &Detail::ProbeComponent<T>);
            if (offset == Detail::ComponentKind::NoMatch) return nullptr;
        }
        return static_cast<T*>(static_cast<void*>(reinterpret_cast<char*>(&c) + offset));
    }
    template <class T>
    void CollectOwn(std::vector<T*>& out) const {
        const uint32_t index = TypeIndexOf<T>();
        for (auto& c : _components)
            if (T* t = Match<T>(*c, index); t && !c->_destroying) out.push_back(t);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        CollectOwn(out);
        for (auto& child : _children) child->CollectInChildren(out, includeInactive);
    }
    static void ForEachLoadedRoot(const std::function<bool(GameObject&)>& visit);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroying = false;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;

    struct RecentLookup {
        uint32_t Index = std::numeric_limits<uint32_t>::max();
        void* Part = nullptr; // the T part found, or null for "none"
    };
    // Direct-mapped by index: a UI element is asked for about eight classes a frame.
    static constexpr uint32_t kRecentLookups = 8;
    mutable RecentLookup _recent[kRecentLookups];
};

namespace Detail {
// Counts the hook on the world's callback depth while it runs (so no memory is freed under it);
// an exception escaping the hook is logged as an error naming the component and the hook.
World* EnterHook();
void ExitHook(World* world);
void ReportHookException(Component& component, const char* hookName);
template <class F>
void InvokeHook(Component& component, const char* hookName, F&& call) {
    World* world = EnterHook();
    try {
        call();
    } catch (...) {
        ReportHookException(component, hookName);
    }
    ExitHook(world);
}
} // namespace Detail

template <class F>
void GameObject::SendToComponents(const char* hookName, F&& f) {
    // The list may change while hooks run: walk by index, re-reading the size.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_destroying || c->IsDestroyed()) continue;
        Detail::InvokeHook(*c, hookName, [&] { f(*c); });
    }
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    ForEachLoadedRoot([&](GameObject& root) {
        found = root.GetComponentInChildren<T>(includeInactive);
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    ForEachLoadedRoot([&](GameObject& root) {
        root.CollectInChildren(out, includeInactive);
        return true;
    });
    return out;
}

// Component's forwarding templates need the full GameObject.
template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}
template <class T>
void Component::GetComponents(std::vector<T*>& results) const {
    _gameObject->GetComponents<T>(results);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
    requires std::is_base_of_v<Component, T>
T* Object::Instantiate(const T& original, Transform* parent, bool worldPositionStays) {
    const GameObject& source = original.GetGameObject();
    GameObject* clone = Instantiate(source, parent, worldPositionStays);
    if (!clone) return nullptr;
    // The clone's component of the same type at the same rank among components of that type.
    int rank = 0;
    for (Component* c : source.Components()) {
        if (c == &original) break;
        if (typeid(*c) == typeid(original)) ++rank;
    }
    for (Component* c : clone->Components())
        if (typeid(*c) == typeid(original) && rank-- == 0) return static_cast<T*>(c);
    return nullptr;
}
} // namespace Engine
