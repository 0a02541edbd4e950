/*
 * Drives a tree of controllers from the engine's component callbacks. Initialize binds settings
 * and scene components, locks the container, then builds mediators and lazy singleton controllers
 * under the root. The update callbacks walk that tree while the context is enabled, unpaused,
 * focused and not destroyed. Cross-context events climb to the topmost parent and spread down
 * through child contexts, which additively loaded scenes attach as handles that are checked before
 * use. OnDestroy disposes the controllers before the container.
 */
#include "framework/context/ContextBase.h"

#include "engine/app/Application.h"
#include "engine/routines/Waits.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <mutex>
#include <random>
#include <stdexcept>

namespace Corvane::Essence {

namespace {

// The generator is shared by all contexts, hence the mutex. Zero and negative values can come out,
// and two contexts may draw the same one.
int32_t DrawContextHash() {
    static std::mutex mutex;
    static std::mt19937 generator{std::random_device{}()};
    std::lock_guard lock(mutex);
    return std::uniform_int_distribution<int32_t>(INT32_MIN, INT32_MAX)(generator);
}

// Takes its arguments by value because the coroutine outlives the call that started it, and a
// handle instead of a pointer because the context may be destroyed while the scene loads.
Engine::Routine LoadSceneRoutine(Engine::Handle<ContextBase> self, std::string sceneName,
                                 std::function<void()> onCompleted) {
    std::shared_ptr<Engine::AsyncOperation> load =
        Engine::SceneManager::LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
    if (!load) co_return; // not a registered scene: the engine logged it, nothing was loaded
    while (!load->IsDone()) co_await Engine::NextFrame();
    ContextBase* context = self.Get();
    Engine::Scene* scene = Engine::SceneManager::GetSceneByName(sceneName);
    // Leaving here, or at the earlier exit, skips onCompleted.
    if (!context || !scene) co_return;
    for (Engine::GameObject* root : scene->GetRootGameObjects()) {
        // At most one context is taken per root object. Listing it under the scene name as well
        // lets UnloadSceneAsync detach exactly the children this scene brought in.
        if (ContextBase* child = root->GetComponentInChildren<ContextBase>(false)) {
            context->GetSceneContexts(sceneName).push_back(Engine::Handle<ContextBase>(child));
            context->AddChildContext(*child);
        }
    }
    if (onCompleted) onCompleted();
}

} // namespace

ContextBase::ContextBase()
    : _hash(DrawContextHash()),
      _rootController(std::make_shared<InternalRootController>()),
      _container(std::make_unique<MvcContainer>()) {
    // Created with the component, so that bindings can be made before it wakes.
    _rootController->SetContext(*this);
}

ContextBase::~ContextBase() = default;

// The cap is forced into the range 0 to 1: 2.5 becomes 1 and -1 becomes 0.
void ContextBase::SetMaxDeltaTime(float seconds) { _maxDeltaTime = std::clamp(seconds, 0.0f, 1.0f); }

std::vector<ContextBase*> ContextBase::ChildContexts() const {
    std::vector<ContextBase*> result;
    for (const auto& child : _children) {
        if (ContextBase* c = child.Get()) result.push_back(c);
    }
    return result;
}

void ContextBase::Initialize() {
    if (_isInitialized) throw std::runtime_error("Context already initialized!");
    for (const Engine::AnyRef& settings : _settings) _container->BindUntypedInstance(settings);
    for (const Engine::AnyRef& component : _sceneComponents) _container->BindUntypedInstance(component);
    // The last point at which bindings can be added, since the next call locks the container.
    InstallBindings();
    _container->Initialize();
    // This copy keeps the root alive even if a call below destroys the context, which moves
    // _rootController out.
    std::shared_ptr<Controller> root = _rootController;
    for (const MediatorBindInfo& mediator : _mediators) {
        Engine::AnyRef made = _container->CreateMediator(*mediator.ControllerType, *mediator.ViewType, mediator.View);
        root->AddController(made.As<Controller>(), -1);
    }
    // The search goes by implementation class, so a controller bound under an interface is found
    // too, then created by its service type. Existing objects bound as instances are not lazy and
    // are skipped.
    for (Dependency::IBindInfo* info : _container->GetBindingsOfBase<Controller>()) {
        if (info->IsSingleton() && info->IsLazy()) root->CreateController(info->ServiceType());
    }
    OnInitialized();
    root->Initialize();
    Initialized.Invoke();
    _isInitialized = true;
}

// Frame walks ------------------------------------------------------------------------------

bool ContextBase::WalksRun() const { return IsEnabled && !_isPaused && !_isUnfocused && !_isDestroyed; }

float ContextBase::CappedDelta() const { return std::min(Engine::Time::DeltaTime(), _maxDeltaTime); }

// Each walk reads the controller out of its entry before calling it: the call may change the
// list. A controller that leaves the list while it is called stays alive until the call returns
// (WalkedList hands it to the walk), so the walks copy no shared pointers.
void ContextBase::UpdateController(Controller& controller, float delta) {
    // An inactive controller ends the walk for its whole subtree.
    if (!controller.IsActive()) return;
    controller._updatableChildren.ForEach([delta](const Controller::UpdatableEntry& entry) {
        IUpdatable* target = entry.Target;
        // Tested for each entry at the moment of its call, because an earlier target may have
        // deactivated this owner.
        if (entry.Owner->IsActive()) target->Update(delta);
    });
    controller._children.ForEach([delta](const std::shared_ptr<Controller>& entry) {
        Controller& child = *entry;
        // A child without children is not descended into; it can be updated only through an entry
        // in an updatable list that is walked.
        if (!child._children.Empty()) UpdateController(child, delta);
    });
}

// Same order as UpdateController, over the late list: this controller's entries first, then the
// subtrees of its children.
void ContextBase::LateUpdateController(Controller& controller, float delta) {
    if (!controller.IsActive()) return;
    controller._lateUpdatableChildren.ForEach([delta](const Controller::LateUpdatableEntry& entry) {
        ILateUpdatable* target = entry.Target;
        if (entry.Owner->IsActive()) target->LateUpdate(delta);
    });
    controller._children.ForEach([delta](const std::shared_ptr<Controller>& entry) {
        Controller& child = *entry;
        if (!child._children.Empty()) LateUpdateController(child, delta);
    });
}

void ContextBase::FixedUpdateController(Controller& controller) {
    if (!controller.IsActive()) return;
    controller._fixedUpdatableChildren.ForEach([](const Controller::FixedUpdatableEntry& entry) {
        IFixedUpdatable* target = entry.Target;
        if (entry.Owner->IsActive()) target->FixedUpdate();
    });
    controller._children.ForEach([](const std::shared_ptr<Controller>& entry) {
        Controller& child = *entry;
        if (!child._children.Empty()) FixedUpdateController(child);
    });
}

void ContextBase::Update() {
    // Top of the frame: no call into a controller is running, so the disposed ones can go.
    _container->CollectDisposed();
    // The collection above is not subject to this check, so disposed instances are released even
    // while the walks are stopped.
    if (!WalksRun()) return;
    std::shared_ptr<Controller> root = _rootController;
    if (root) UpdateController(*root, CappedDelta());
}

void ContextBase::LateUpdate() {
    if (!WalksRun()) return;
    std::shared_ptr<Controller> root = _rootController;
    if (root) LateUpdateController(*root, CappedDelta());
}

void ContextBase::FixedUpdate() {
    if (!WalksRun()) return;
    std::shared_ptr<Controller> root = _rootController;
    if (root) FixedUpdateController(*root);
}

// Application events -----------------------------------------------------------------------

void ContextBase::Resume() {
    std::shared_ptr<Controller> root = _rootController;
    if (root) root->ApplicationResume();
}

// A pause is forwarded at once, but unpausing resumes only if the focus is there too. Outside the
// editor, losing focus, pausing, unpausing and regaining focus gives one pause and one resume, the
// latter from the focus event.
void ContextBase::OnApplicationPause(bool paused) {
    _isPaused = paused;
    if (paused) {
        std::shared_ptr<Controller> root = _rootController;
        if (root) root->ApplicationPause();
    } else if (!_isUnfocused) {
        Resume();
    }
}

void ContextBase::OnApplicationFocus(bool focused) {
    // In the editor _isUnfocused keeps its value, so switching to another window does not stop the
    // walks.
    if (Engine::Application::IsEditor()) return;
    _isUnfocused = !focused;
    // One resume when the app is both unpaused and focused again.
    if (focused && !_isPaused) Resume();
}

void ContextBase::OnApplicationQuit() {
    std::shared_ptr<Controller> root = _rootController;
    if (root) root->ApplicationQuit();
}

// Life cycle -------------------------------------------------------------------------------

void ContextBase::Awake() { OnAwake(); }

void ContextBase::Start() {
    if (_isAutoInitialize) Initialize();
    OnStart();
}

void ContextBase::OnDestroy() {
    if (_isDestroyed) return;
    // The root is moved out first, so walks and events triggered during its disposal find a null
    // root and skip it. The container still has its bindings at this point, so controllers can
    // request or release instances while they are disposed.
    if (std::shared_ptr<Controller> root = std::move(_rootController)) root->Dispose();
    _container->Dispose();
    OnDispose();
    _isDestroyed = true;
}

// Events -----------------------------------------------------------------------------------

void ContextBase::DispatchEventValue(const CorvaneEventBase& event, const void* value) {
    // With parent A and children B and C, a cross-context event raised in B climbs to A and is
    // then processed by A, B and C in that order. Other events stay in this context.
    ContextBase* target = this;
    if (event.IsCrossContext()) {
        while (ContextBase* parent = target->ParentContext()) target = parent;
    }
    target->ProcessEventValue(event, value);
}

void ContextBase::ProcessEventValue(const CorvaneEventBase& event, const void* value) {
    std::shared_ptr<Controller> root = _rootController;
    if (root) root->ProcessEventValue(event, value);
    if (!event.IsCrossContext()) return;
    // Walked by index with the handle copied, since a handler may add or remove child contexts and
    // so reallocate the vector.
    for (size_t i = 0; i < _children.size(); ++i) {
        Engine::Handle<ContextBase> child = _children[i];
        if (ContextBase* c = child.Get()) c->ProcessEventValue(event, value);
    }
}

// Child contexts and scenes ----------------------------------------------------------------

void ContextBase::SetParent(ContextBase* context) {
    _parentContext = Engine::Handle<ContextBase>(context);
    _hasParent = context != nullptr;
}

void ContextBase::AddChildContext(ContextBase& context) {
    context.SetParent(this);
    _children.push_back(Engine::Handle<ContextBase>(&context));
}

void ContextBase::LoadScene(const std::string& sceneName, std::function<void()> onCompleted) {
    StartCoroutine(LoadSceneRoutine(Engine::Handle<ContextBase>(this), sceneName, std::move(onCompleted)));
}

Engine::Routine ContextBase::UnloadSceneAsync(const std::string& sceneName) {
    // The lambda captures nothing: its parameters are copied into the coroutine frame, whereas
    // captures would be lost with the temporary lambda once the coroutine suspends.
    return [](Engine::Handle<ContextBase> self, std::string name) -> Engine::Routine {
        Engine::Scene* scene = Engine::SceneManager::GetSceneByName(name);
        if (ContextBase* context = self.Get()) {
            // Children are detached before the unload begins, and even when the scene is not
            // found, so cross-context events from this context no longer reach them.
            auto it = context->_childrenByScene.find(name);
            if (it != context->_childrenByScene.end()) {
                for (const auto& child : it->second) {
                    if (ContextBase* c = child.Get()) c->SetParent(nullptr);
                    auto& children = context->_children;
                    children.erase(std::remove(children.begin(), children.end(), child), children.end());
                }
                context->_childrenByScene.erase(it);
            }
        }
        if (!scene) co_return;
        // The unload can take several frames, so the scene's objects are switched off first.
        for (Engine::GameObject* root : scene->GetRootGameObjects()) root->SetActive(false);
        std::shared_ptr<Engine::AsyncOperation> unload = Engine::SceneManager::UnloadSceneAsync(*scene);
        if (!unload) co_return;
        while (!unload->IsDone()) co_await Engine::NextFrame();
    }(Engine::Handle<ContextBase>(this), sceneName);
}

} // namespace Corvane::Essence
