#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine {

// Defined by the physics layer (engine/physics); the core only passes them to the hooks.
class Collider;
class Collision;

class GameObject;
class Transform;

namespace Detail {
class ComponentKind;

// The per-frame hooks a component class overrides, as far as its Behaviour<T> declaration can
// tell: the frame walks skip components whose class leaves a hook as the empty default.
enum FrameHookBits : uint8_t { FixedUpdateHook = 1, UpdateHook = 2, LateUpdateHook = 4, AllFrameHooks = 7 };
struct DeclaredFrameHooks {
    const std::type_info* Class = nullptr; // the class the answer is for; null: unknown
    uint8_t Hooks = AllFrameHooks;
};
} // namespace Detail

// Originals of a cloned subtree mapped to their copies (objects and components). A copied
// component's pointers and handles still point at the originals; OnCloned maps them over.
class CloneMap {
public:
    // The copy of an object of the cloned subtree; anything else maps to itself.
    template <class T>
    T* Remap(T* original) const {
        auto it = _map.find(original);
        return it == _map.end() ? original : dynamic_cast<T*>(it->second);
    }
    template <class T>
    Handle<T> Remap(const Handle<T>& original) const {
        return Handle<T>(Remap(original.Get()));
    }
    void Add(const Object* original, Object* copy) { _map[original] = copy; }

private:
    std::unordered_map<const Object*, Object*> _map;
};

// Base of every component. Component authors derive from Behaviour<T> (below), write their data
// and override the hooks they need. All hooks run on the main thread; an exception escaping a
// hook is logged as an error naming the component and the frame goes on.
//
// Life cycle: Awake once, when the object is first active in the hierarchy (also when the
// component itself is disabled); OnEnable / OnDisable whenever "active in hierarchy and
// enabled" changes; Start once, before the first FixedUpdate / Update / LateUpdate it gets;
// OnDestroy once when destroyed, if Awake ran.
class Component : public Object, public RoutineHost {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    // A disabled component gets no frame calls; its routines keep running (they stop when the
    // object is deactivated or the component destroyed). A Transform is always enabled.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // The demangled C++ type, e.g. "Game::HeroView"; used in error lines.
    std::string TypeName() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Fills `results` (cleared first); reusing one list allocates nothing once it is large enough.
    template <class T>
    void GetComponents(std::vector<T*>& results) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Life-cycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    // Application events, sent to every awake component on an object active in the hierarchy,
    // enabled or not.
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    // Physics callbacks, sent by the physics layer to the components of the objects involved.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }

    // Frame routines (RoutineHost): StartCoroutine runs the first step at once; the routines
    // stop when the object is deactivated or the component destroyed (not when it is disabled).
    // Starting one on an object that is not active in the hierarchy logs an error.
    std::string RoutineHostDescription() const override;

    // A copy of this component for a cloned object; null when the type cannot be copied
    // (Instantiate then logs an error and leaves it out). Behaviour<T> implements it.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Called on each copy once the whole subtree is copied, before any Awake: point references
    // into the original subtree at their copies (field = map.Remap(field)).
    virtual void OnCloned(const CloneMap& map) { (void)map; }

    // Which of FixedUpdate, Update and LateUpdate the class overrides (Behaviour<T> answers for T;
    // anything else is taken to override all three).
    virtual Detail::DeclaredFrameHooks FrameHooks() const { return {}; }

protected:
    Component() = default;
    // False until the component is added to an object.
    bool IsAttached() const { return _gameObject != nullptr; }
    // Copies the author's data only: the copy belongs to no object, hosts no routine and has
    // run no hook.
    Component(const Component& other) : Object(other), RoutineHost(other), _enabled(other._enabled) {}
    bool CanStartCoroutines(std::string& reason) const override;

private:
    friend class GameObject;
    friend class World;
    friend class Object;

    GameObject* _gameObject = nullptr;
    const Detail::ComponentKind* _kind = nullptr; // set when attached
    uint8_t _frameHooks = Detail::AllFrameHooks;   // set when attached
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false; // OnEnable ran and OnDisable has not yet
    bool _startQueued = false;
    bool _destroying = false;
    size_t _registryIndex = 0;
};

// The one short declaration of a component type:
//     class Spinner : public Engine::Behaviour<Spinner> { public: float Speed = 90; void Update() override; };
// Base lets a component derive from another component type: Behaviour<GameContext, ContextBase>.
// Instantiate clones components through their copy constructor.
template <class Derived, class Base = Component>
class Behaviour : public Base {
public:
    using Base::Base;
    Detail::DeclaredFrameHooks FrameHooks() const override {
        using Default = void (Component::*)();
        uint8_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&Derived::FixedUpdate), Default>) hooks |= Detail::FixedUpdateHook;
        if constexpr (!std::is_same_v<decltype(&Derived::Update), Default>) hooks |= Detail::UpdateHook;
        if constexpr (!std::is_same_v<decltype(&Derived::LateUpdate), Default>) hooks |= Detail::LateUpdateHook;
        return {&typeid(Derived), hooks};
    }
    std::unique_ptr<Component> Clone() const override {
        if constexpr (std::is_copy_constructible_v<Derived>) {
            return std::unique_ptr<Component>(new Derived(static_cast<const Derived&>(*this)));
        } else {
            return nullptr;
        }
    }
};

} // namespace Engine
