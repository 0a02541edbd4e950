#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "framework/container/MvcContainer.h"
#include "framework/context/Controller.h"
#include "framework/context/MediatorBindInfo.h"
#include "framework/events/IEventDispatcher.h"
#include "framework/events/Signal.h"
#include "framework/pooling/Factory.h"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
class Scene;
}

namespace Corvane::Essence {

// The root of the framework inside a scene: a scene component that owns the scene's container
// and the root of its controller tree. It binds the settings objects and scene components
// listed on it, lets its subclass add the scene's bindings (InstallBindings), locks the
// container and builds the controller tree once (Initialize), then drives the tree from the
// frame: per-frame and late-frame walks with the frame delta capped at MaxDeltaTime, and a
// fixed-step walk. It forwards pause, resume and quit to every controller, is the entry of event
// dispatch, and tears the tree and the container down when destroyed.
//
// A subclass is a component: class GameContext : public Engine::Behaviour<GameContext, ContextBase>.
class ContextBase : public Engine::Component, public IEventDispatcher {
public:
    ContextBase();
    ~ContextBase() override;

    int32_t GetHashCode() const { return _hash; }

    // Builds everything once; a second call raises "Context already initialized!".
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    bool IsDestroyed() const { return _isDestroyed; }

    MvcContainer& Container() const { return *_container; }
    ContextBase* ParentContext() const { return _hasParent ? _parentContext.Get() : nullptr; }
    // The adopted child contexts still alive, in adoption order.
    std::vector<ContextBase*> ChildContexts() const;
    // When false the three frame walks do nothing.
    bool IsEnabled = true;
    float MaxDeltaTime() const { return _maxDeltaTime; }
    // Clamped into [0, 1].
    void SetMaxDeltaTime(float seconds);
    // Raised once when Initialize completes.
    Signals::Signal<> Initialized;

    // The settings objects and scene components bound at initialisation under their own
    // classes, in order (the editor's lists).
    void AddSetting(Engine::AnyRef settings) { _settings.push_back(std::move(settings)); }
    void AddSceneComponent(Engine::AnyRef component) { _sceneComponents.push_back(std::move(component)); }

    template <class T>
    std::shared_ptr<T> GetInstance() {
        return _container->GetInstance<T>();
    }

    // Bindings (forwarded to the container; each raises the lock error once it is locked).
    template <class T>
    Dependency::IBinder& Bind() {
        return _container->Bind<T>();
    }
    template <class T, class TImpl>
    Dependency::IBinder& Bind() {
        return _container->Bind<T, TImpl>();
    }
    // A controller for one holder at a time.
    template <class T>
    Dependency::IBinder& BindController() {
        static_assert(std::is_base_of_v<Controller, T>, "T must be a Controller");
        return Bind<T>().ForUniqueHolder();
    }
    template <class T, class TImpl>
    Dependency::IBinder& BindController() {
        static_assert(std::is_base_of_v<Controller, TImpl>, "TImpl must be a Controller");
        return Bind<T, TImpl>().ForUniqueHolder();
    }
    // A factory of copies of a scene template: the factory is bound as an instance, and T as a
    // multiple binding whose every request takes a copy from it (no creation with arguments).
    // The copies belong to the scene; the container only refers to them.
    template <class T>
    Dependency::IBinder& BindFactory(T& templateComponent, std::string name, Engine::Transform* placeholder) {
        auto factory = std::make_shared<Factory<T>>(templateComponent, placeholder, std::move(name));
        _container->BindInstance<Factory<T>>(factory);
        auto& binder = _container->Bind<T>(
            std::function<std::shared_ptr<T>()>([factory] { return std::shared_ptr<T>(std::shared_ptr<T>(), factory->Create()); }));
        binder.AsMultiply();
        return binder;
    }
    template <class T>
    void BindCommand() {
        Bind<T>().AsMultiply();
    }
    template <class T>
    Dependency::IInstanceBinder& BindInstance(std::shared_ptr<T> instance) {
        return _container->BindInstance<T>(std::move(instance));
    }
    template <class T>
    Dependency::IInstanceBinder& BindInstance(T& instance) {
        return _container->BindInstance<T>(instance);
    }
    template <class T, class TImpl>
    Dependency::IInstanceBinder& BindInstance(std::type_identity_t<std::shared_ptr<TImpl>> instance) {
        return _container->BindInstance<T, TImpl>(std::move(instance));
    }
    template <class T, class TImpl>
    Dependency::IInstanceBinder& BindInstance(std::type_identity_t<TImpl>& instance) {
        return _container->BindInstance<T, TImpl>(instance);
    }
    // The first T on this object or below it, inactive objects included.
    template <class T>
    Dependency::IInstanceBinder& BindFromHierarchy() {
        return _container->BindInstance<T>(FindInHierarchy<T>());
    }
    template <class T, class TImpl>
    Dependency::IInstanceBinder& BindFromHierarchy() {
        return _container->BindInstance<T, TImpl>(FindInHierarchy<TImpl>());
    }
    // Every T on or below this object (inactive included), bound as one instance: a
    // std::vector<T*> for the list, a ComponentArray<T> for the array, a std::list<T*> for the
    // linked list.
    template <class T>
    Dependency::IInstanceBinder& BindListFromHierarchy() {
        return _container->BindInstance(std::make_shared<std::vector<T*>>(AllInHierarchy<T>()));
    }
    template <class T>
    Dependency::IInstanceBinder& BindArrayFromHierarchy();
    template <class T>
    Dependency::IInstanceBinder& BindLinkedListFromHierarchy() {
        auto all = AllInHierarchy<T>();
        return _container->BindInstance(std::make_shared<std::list<T*>>(all.begin(), all.end()));
    }
    template <class T>
    Dependency::IInstanceBinder& BindEmptyList() {
        return _container->BindInstance(std::make_shared<std::vector<T*>>());
    }
    template <class T>
    Dependency::IInstanceBinder& BindEmptyLinkedList() {
        return _container->BindInstance(std::make_shared<std::list<T*>>());
    }
    // Creates a feature module through its parameterless constructor, gives it this context,
    // tells it it is bound, keeps it, then enables or disables it by its availability. Returns
    // the module (the context keeps it as long as it lives).
    template <class T>
    std::shared_ptr<T> BindFeature() {
        auto feature = std::make_shared<T>();
        feature->SetContext(*this);
        feature->OnFeatureBinded();
        _features.push_back(feature);
        if (feature->IsAvailable()) feature->OnFeatureEnabled();
        else feature->OnFeatureDisabled();
        return feature;
    }
    // Records a mediator TController for every TView on or below this object.
    template <class TController, class TView>
    void BindMediator() {
        auto views = AllInHierarchy<TView>();
        if (views.empty()) {
            throw std::runtime_error("Can't find any components of type " + Engine::TypeOf<TView>().FullName() +
                                     " in hierarchy.");
        }
        for (TView* view : views) {
            _mediators.emplace_back(Engine::TypeOf<TController>(), Engine::TypeOf<TView>(), Engine::AnyRef::Unowned(*view));
        }
    }

    // Event dispatch (IEventDispatcher): a cross-context event climbs to the top-most context
    // first. Synchronous.
    void DispatchEvent(const CorvaneEvent<>& event) override { DispatchEventValue(event, nullptr); }
    using IEventDispatcher::DispatchEvent;
    void DispatchEventValue(const CorvaneEventBase& event, const void* value) override;
    // Delivery to this context's tree, then (cross-context events) to its child contexts.
    void ProcessEvent(const CorvaneEvent<>& event) { ProcessEventValue(event, nullptr); }
    template <class T>
    void ProcessEvent(const CorvaneEvent<T>& event, const std::type_identity_t<T>& value) {
        ProcessEventValue(event, &value);
    }
    void ProcessEventValue(const CorvaneEventBase& event, const void* value);

    // Child contexts and scenes.
    void AddChildContext(ContextBase& context);
    void LoadScene(const std::string& sceneName, std::function<void()> onCompleted = {});
    Engine::Routine UnloadSceneAsync(const std::string& sceneName);
    std::vector<Engine::Handle<ContextBase>>& GetSceneContexts(const std::string& sceneName) {
        return _childrenByScene[sceneName];
    }

    // Engine callbacks.
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

protected:
    virtual void InstallBindings() = 0;
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnInitialized() {}
    virtual void OnDispose() {}

    Controller& RootController() const { return *_rootController; }
    // Subclasses may clear it in their constructor: then they call Initialize themselves.
    bool _isAutoInitialize = true;

private:
    template <class T>
    T& FindInHierarchy() {
        T* found = GetGameObject().GetComponentInChildren<T>(true);
        if (!found) {
            throw std::runtime_error("Can't find component " + Engine::TypeOf<T>().FullName() + " in hierarchy.");
        }
        return *found;
    }
    template <class T>
    std::vector<T*> AllInHierarchy() {
        return GetGameObject().GetComponentsInChildren<T>(true);
    }
    bool WalksRun() const;
    float CappedDelta() const;
    void SetParent(ContextBase* context);
    void Resume();
    static void UpdateController(Controller& controller, float delta);
    static void LateUpdateController(Controller& controller, float delta);
    static void FixedUpdateController(Controller& controller);

    std::vector<Engine::AnyRef> _settings;
    std::vector<Engine::AnyRef> _sceneComponents;
    int32_t _hash;
    std::vector<Engine::Handle<ContextBase>> _children;
    std::map<std::string, std::vector<Engine::Handle<ContextBase>>> _childrenByScene;
    std::vector<MediatorBindInfo> _mediators;
    std::vector<std::shared_ptr<void>> _features;
    std::shared_ptr<Controller> _rootController;
    Engine::Handle<ContextBase> _parentContext;
    std::unique_ptr<MvcContainer> _container;
    bool _isPaused = false;
    bool _isUnfocused = false;
    bool _hasParent = false;
    bool _isInitialized = false;
    bool _isDestroyed = false;
    float _maxDeltaTime = 0.05f;
};
REFLECT_TYPE(ContextBase, Corvane::Essence::IEventDispatcher);

// The components bound by BindArrayFromHierarchy.
template <class T>
struct ComponentArray {
    std::vector<T*> Items;
};

template <class T>
Dependency::IInstanceBinder& ContextBase::BindArrayFromHierarchy() {
    return _container->BindInstance(std::make_shared<ComponentArray<T>>(ComponentArray<T>{AllInHierarchy<T>()}));
}

} // namespace Corvane::Essence
