#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/container/IDisposable.h"
#include "framework/container/MvcContainer.h"
#include "framework/context/ControllerEventPriority.h"
#include "framework/context/CorvaneCoroutine.h"
#include "framework/context/Updatable.h"
#include "framework/events/EventBus.h"
#include "framework/events/Signal.h"
#include "framework/events/WalkedList.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

namespace Corvane::Essence {

class ContextBase;

// The base of every piece of game logic: a plain object in the controller tree of one context,
// built by the container through its single public constructor, owned by the container and its
// parent (shared pointers), disposed once. It has children sorted stably by events priority, an
// active flag, its own event bus, frame routines run on the context's scene component, delayed
// calls and log lines prefixed with its class name.
//
// Everything runs on the main thread. Walks over the children and the updatable lists keep
// their place when entries come and go (see WalkedList); a controller being called is kept
// alive by its caller for the length of the call.
class Controller : public std::enable_shared_from_this<Controller>, public Dependency::IDisposable {
public:
    Controller();
    ~Controller() override;
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    // The sequential id (the first controller of the process has 1).
    int32_t GetHashCode() const { return _id; }

    void Dispose() override;
    bool IsDisposed() const override { return _isDisposed; }

    virtual bool IsActive() const { return _isActive; }
    Controller* Parent() const { return _parent; }
    bool IsInitialized() const { return _isInitialized; }
    ControllerEventPriority EventsPriority() const { return _eventsPriority; }
    // The children in event order.
    const std::vector<std::shared_ptr<Controller>>& Children() const { return _children.Items(); }
    // The context's container; throws when the controller has no context yet.
    MvcContainer& Container() const;
    ContextBase* Context() const { return _context.Get(); }

    // Raised during Initialize.
    Signals::Signal<> Initialized;

    // Tree.
    void AddController(std::shared_ptr<Controller> controller, int index = -1);
    void RemoveController(Controller& controller, bool dispose);
    void RemoveFromParentController(bool dispose);
    void RemoveAllControllers(bool dispose);
    void SetActive(bool value);
    void SetEventsPriority(ControllerEventPriority priority);

    // Children created through the container and attached at the end (or at `index`).
    std::shared_ptr<Controller> CreateController(const Engine::Type& type);
    template <class T>
    std::shared_ptr<T> CreateController() {
        return CreateControllerAt<T>(-1);
    }
    template <class T>
    std::shared_ptr<T> CreateController(const Engine::AnyRefs& parameters) {
        return CreateControllerAt<T>(-1, parameters);
    }
    template <class T>
    std::shared_ptr<T> CreateControllerAt(int index) {
        auto controller = CreateControllerInstance<T>();
        AddController(controller, index);
        return controller;
    }
    template <class T>
    std::shared_ptr<T> CreateControllerAt(int index, const Engine::AnyRefs& parameters) {
        auto controller = CreateControllerInstance<T>(parameters);
        AddController(controller, index);
        return controller;
    }
    template <class T>
    std::shared_ptr<T> CreateControllerInstance() {
        static_assert(std::is_base_of_v<Controller, T>, "T must be a Controller");
        return CastCreated<T>(CreateChildInstance(Engine::TypeOf<T>(), nullptr));
    }
    template <class T>
    std::shared_ptr<T> CreateControllerInstance(const Engine::AnyRefs& parameters) {
        static_assert(std::is_base_of_v<Controller, T>, "T must be a Controller");
        return CastCreated<T>(CreateChildInstance(Engine::TypeOf<T>(), &parameters));
    }

    // Run by the context.
    void Initialize();
    void ApplicationPause();
    void ApplicationResume();
    void ApplicationQuit();
    void SetContext(ContextBase& context);

    // Delivery to this controller and its subtree.
    void ProcessEvent(const CorvaneEvent<>& event) { ProcessEventValue(event, nullptr); }
    template <class T>
    void ProcessEvent(const CorvaneEvent<T>& event, const std::type_identity_t<T>& value) {
        ProcessEventValue(event, &value);
    }
    void ProcessEventValue(const CorvaneEventBase& event, const void* value);

    // Scenes, through the context.
    void LoadScene(const std::string& sceneName, std::function<void()> onCompleted = {});
    Engine::Routine UnloadSceneAsync(const std::string& sceneName);

    // The short class name that prefixes log lines ("HeroController").
    const std::string& ClassName() const;

    // The children taking part in each frame walk, in the order they were added.
    struct UpdatableEntry {
        std::shared_ptr<Controller> Owner;
        IUpdatable* Target;
        bool operator==(const UpdatableEntry& other) const { return Owner == other.Owner; }
    };
    struct LateUpdatableEntry {
        std::shared_ptr<Controller> Owner;
        ILateUpdatable* Target;
        bool operator==(const LateUpdatableEntry& other) const { return Owner == other.Owner; }
    };
    struct FixedUpdatableEntry {
        std::shared_ptr<Controller> Owner;
        IFixedUpdatable* Target;
        bool operator==(const FixedUpdatableEntry& other) const { return Owner == other.Owner; }
    };

protected:
    virtual void OnInitialized() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause() {}
    virtual void OnApplicationResume() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnDispose() {}

    // Listeners on this controller's bus: a callable, or a member function of a target
    // (AddListener(LevelEvents::Loaded, this, &HeroController::OnLoaded)).
    void AddListener(const CorvaneEvent<>& event, Signals::Callback<> callback) {
        _eventBus.AddListener(event, std::move(callback));
    }
    template <class T>
    void AddListener(const CorvaneEvent<T>& event, std::type_identity_t<Signals::Callback<const T&>> callback) {
        _eventBus.AddListener(event, std::move(callback));
    }
    template <class T>
    void AddListener(const CorvaneEvent<T>& event, std::type_identity_t<Signals::Callback<>> callback) {
        _eventBus.AddListener(event, std::move(callback));
    }
    template <class E, class C, class M>
        requires std::is_member_function_pointer_v<M>
    void AddListener(const E& event, C* target, M method) {
        if constexpr (std::is_invocable_v<M, C*>) {
            _eventBus.AddListener(event, Signals::Callback<>(target, method));
        } else {
            _eventBus.AddListener(event, Signals::Callback<const typename E::ValueType&>(target, method));
        }
    }
    // The member function fixed in the code, called without a member-pointer call:
    // AddListener<&HeroController::OnLoaded>(LevelEvents::Loaded, this).
    template <auto Method, class E, class C>
        requires std::is_member_function_pointer_v<decltype(Method)>
    void AddListener(const E& event, C* target) {
        if constexpr (std::is_invocable_v<decltype(Method), C*>) {
            _eventBus.AddListener(event, Signals::Callback<>::Bind<Method>(target));
        } else {
            _eventBus.AddListener(event, Signals::Callback<const typename E::ValueType&>::template Bind<Method>(target));
        }
    }
    void RemoveListener(const CorvaneEvent<>& event, const Signals::Callback<>& callback) {
        _eventBus.RemoveListener(event, callback);
    }
    template <class T>
    void RemoveListener(const CorvaneEvent<T>& event, const std::type_identity_t<Signals::Callback<const T&>>& callback) {
        _eventBus.RemoveListener(event, callback);
    }
    template <class E, class C, class M>
        requires std::is_member_function_pointer_v<M>
    void RemoveListener(const E& event, C* target, M method) {
        if constexpr (std::is_invocable_v<M, C*>) {
            _eventBus.RemoveListener(event, Signals::Callback<>(target, method));
        } else {
            _eventBus.RemoveListener(event, Signals::Callback<const typename E::ValueType&>(target, method));
        }
    }
    void RemoveAllEvents() { _eventBus.RemoveAllEvents(); }

    // Dispatch through the context.
    void DispatchEvent(const CorvaneEvent<>& event);
    template <class T>
    void DispatchEvent(const CorvaneEvent<T>& event, const std::type_identity_t<T>& value) {
        DispatchEventValue(event, &value);
    }
    // Real time, untracked: dispatches even after this controller was disposed.
    void DispatchEventWithDelay(float delay, const CorvaneEvent<>& event);
    // Scaled time, tracked: disposing the controller cancels it.
    template <class T>
    void DispatchEventWithDelay(float delay, const CorvaneEvent<T>& event, std::type_identity_t<T> value) {
        const CorvaneEvent<T>* target = &event;
        DelayedCall(delay, [this, target, value] { DispatchEvent(*target, value); });
    }

    // Frame routines on the context's scene component; they keep running while this controller
    // is inactive. Tracked: stopped by StopAllCoroutines and Dispose.
    std::shared_ptr<CorvaneCoroutine> StartCoroutine(Engine::Routine routine);
    void StopCoroutine(const std::shared_ptr<CorvaneCoroutine>& handle);
    void StopAllCoroutines();
    // Scaled game time, tracked.
    std::shared_ptr<CorvaneCoroutine> DelayedCall(float delay, std::function<void()> callback);
    // Real time, tracked.
    std::shared_ptr<CorvaneCoroutine> DelayedCallUnscaled(float delay, std::function<void()> callback);
    // One frame later, untracked (calls back even after this controller was disposed; the
    // controller object is kept alive until then).
    void NextFrameCall(std::function<void()> callback);
    // Real time, untracked.
    template <class T>
    void DelayedCall(float delay, std::function<void(const T&)> callback, T argument) {
        StartUntracked(false, delay, [callback = std::move(callback), argument = std::move(argument)] { callback(argument); });
    }
    template <class T>
    void NextFrameCall(std::function<void(const T&)> callback, T argument) {
        StartUntracked(true, 0, [callback = std::move(callback), argument = std::move(argument)] { callback(argument); });
    }

    void LogInfo(const std::string& message) const;
    void LogWarning(const std::string& message) const;
    void LogError(const std::string& message) const;

private:
    friend class ContextBase;
    using CoroutineTable = std::map<int32_t, std::shared_ptr<CorvaneCoroutine>>;

    Engine::AnyRef CreateChildInstance(const Engine::Type& type, const Engine::AnyRefs* parameters);
    template <class T>
    static std::shared_ptr<T> CastCreated(const Engine::AnyRef& instance) {
        return std::static_pointer_cast<T>(instance.As<Controller>());
    }
    void DispatchEventValue(const CorvaneEventBase& event, const void* value);
    ContextBase& RequireContext(const char* what) const;
    // Waits one frame, or `realSeconds` of real time, then calls; not tracked.
    void StartUntracked(bool nextFrame, float realSeconds, std::function<void()> callback);
    void SortChildren();
    void AddToUpdatables(const std::shared_ptr<Controller>& controller);
    void RemoveFromUpdatables(Controller& controller);
    void DisposeTree();

    static int32_t _lastUsedID;
    // What event delivery reads of every controller it passes, kept side by side.
    bool _isActive = true;
    EventBus _eventBus;
    Signals::Detail::WalkedList<std::shared_ptr<Controller>> _children;
    int32_t _id;
    mutable std::string _className;
    std::shared_ptr<CoroutineTable> _coroutines = std::make_shared<CoroutineTable>();
    bool _isDisposed = false;
    bool _isDisposing = false;
    Engine::Handle<ContextBase> _context;
    Signals::Detail::WalkedList<UpdatableEntry> _updatableChildren;
    Signals::Detail::WalkedList<LateUpdatableEntry> _lateUpdatableChildren;
    Signals::Detail::WalkedList<FixedUpdatableEntry> _fixedUpdatableChildren;
    bool _isInitialized = false;
    ControllerEventPriority _eventsPriority = ControllerEventPriority::Regular;
    Controller* _parent = nullptr;
};
REFLECT_TYPE(Controller, Corvane::Dependency::IDisposable);

// The root of every context's controller tree.
class InternalRootController final : public Controller {
public:
    InternalRootController() = default;
};
REFLECT_TYPE(InternalRootController, Controller);

} // namespace Corvane::Essence
