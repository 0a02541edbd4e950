/*
 * Keeps a tree of controllers in step with its context. Attaching a child passes on the context,
 * initialises the child when the parent already is, then files it in the priority-sorted child
 * list and the frame lists. Events sent from a controller go to the context and come back down
 * through the tree, where an inactive node cuts off its subtree. Routines run on the context,
 * while a table of handles lets the controller stop them. The context must therefore be set before
 * creating children, dispatching or starting routines.
 */
#include "framework/context/Controller.h"

#include "engine/core/Log.h"
#include "engine/routines/Waits.h"
#include "framework/container/CorvaneException.h"
#include "framework/context/ContextBase.h"

#include <stdexcept>

namespace Corvane::Essence {

using DataTypes::CorvaneException;

// A plain counter without synchronisation, so controllers have to be constructed on one thread for
// their ids to stay unique.
int32_t Controller::_lastUsedID = 0;

namespace {

// Runs a tracked routine, then forgets its handle (unless the controller is gone).
Engine::Routine TrackedRoutine(Engine::Routine routine, std::weak_ptr<std::map<int32_t, std::shared_ptr<CorvaneCoroutine>>> table,
                               std::shared_ptr<CorvaneCoroutine> handle) {
    // The parameters live in the coroutine frame, so they stay valid across this wait. The table
    // is held weakly: once the controller has let it go, lock() gives null and only the handle is
    // disposed.
    co_await std::move(routine);
    if (auto coroutines = table.lock()) coroutines->erase(handle->Id());
    handle->Dispose();
}

// Takes the callback by value because the frame must own it during the wait; a reference could
// dangle once the caller returned.
Engine::Routine DelayRoutine(double seconds, bool realTime, std::function<void()> callback) {
    if (realTime) co_await Engine::WaitForSecondsRealtime(seconds);
    else co_await Engine::WaitForSeconds(seconds);
    callback();
}

// Untracked calls keep the controller object alive until they ran.
Engine::Routine UntrackedRoutine(bool nextFrame, double realSeconds, std::function<void()> callback,
                                 std::shared_ptr<Controller> keepAlive) {
    // With nextFrame set, realSeconds is ignored.
    if (nextFrame) co_await Engine::NextFrame();
    else co_await Engine::WaitForSecondsRealtime(realSeconds);
    callback();
    // This may be the last reference, so the controller can be destroyed here, after the callback
    // and not before it.
    keepAlive.reset();
}

} // namespace

Controller::Controller() : _id(++_lastUsedID) {}

Controller::~Controller() {
    for (const auto& child : _children.Items()) {
        // Children are shared and may outlive this object, so their raw back pointer is cleared.
        // The check spares a child that already belongs to another parent.
        if (child->_parent == this) child->_parent = nullptr;
    }
}

const std::string& Controller::ClassName() const {
    // Looked up on first use and cached, since each log line asks for it.
    if (_className.empty()) _className = Engine::TypeOfInstance(*this).Name();
    return _className;
}

// The caller's words complete the error text: "load scenes" gives "Can't load scenes without a
// context."
ContextBase& Controller::RequireContext(const char* what) const {
    ContextBase* context = _context.Get();
    if (!context) throw CorvaneException(*this, std::string("Can't ") + what + " without a context.");
    return *context;
}

MvcContainer& Controller::Container() const { return RequireContext("reach the container").Container(); }

void Controller::SetContext(ContextBase& context) {
    // The context is set once and cannot be swapped, which lets AddController compare contexts to
    // reject a controller from another tree.
    if (_context.IsAssigned()) throw CorvaneException(*this, "Context is already assigned!");
    _context = Engine::Handle<ContextBase>(&context);
}

// Lower priority values come first. The sort is stable, so children of equal priority keep their
// insertion order.
void Controller::SortChildren() {
    _children.StableSort([](const std::shared_ptr<Controller>& a, const std::shared_ptr<Controller>& b) {
        return static_cast<int32_t>(a->_eventsPriority) < static_cast<int32_t>(b->_eventsPriority);
    });
}

void Controller::AddToUpdatables(const std::shared_ptr<Controller>& controller) {
    // One controller can enter several lists, one for each interface it implements. The cast is
    // done once here and its result stored beside the owner, so the frame walks need not repeat
    // it.
    if (auto* u = dynamic_cast<IUpdatable*>(controller.get())) _updatableChildren.Append({controller, u});
    if (auto* u = dynamic_cast<ILateUpdatable*>(controller.get())) _lateUpdatableChildren.Append({controller, u});
    if (auto* u = dynamic_cast<IFixedUpdatable*>(controller.get())) _fixedUpdatableChildren.Append({controller, u});
}

void Controller::RemoveFromUpdatables(Controller& controller) {
    _updatableChildren.RemoveFirst([&](const UpdatableEntry& e) { return e.Owner.get() == &controller; });
    _lateUpdatableChildren.RemoveFirst([&](const LateUpdatableEntry& e) { return e.Owner.get() == &controller; });
    _fixedUpdatableChildren.RemoveFirst([&](const FixedUpdatableEntry& e) { return e.Owner.get() == &controller; });
}

void Controller::AddController(std::shared_ptr<Controller> controller, int index) {
    if (!controller) throw CorvaneException(*this, "Can't add an empty controller.");
    if (controller.get() == this) throw CorvaneException(*this, "Can't add a controller to itself.");
    ContextBase* own = _context.Get();
    if (!controller->_context.IsAssigned()) {
        // If this controller has no context either, the child is attached without one.
        if (own) controller->SetContext(*own);
    } else if (controller->_context.Get() != own) {
        throw std::runtime_error("Can't add controller with different context.");
    }
    // Checked before anything changes, so a bad index leaves both the old and the new parent
    // untouched.
    if (index >= 0 && static_cast<size_t>(index) > _children.Size()) {
        throw std::out_of_range("Index " + std::to_string(index) + " is beyond the children of " + ClassName() + ".");
    }
    // Detached without disposal, since this is a move. The by-value shared pointer keeps the
    // controller alive between the two parents.
    if (controller->_parent) controller->_parent->RemoveController(*controller, false);
    controller->_parent = this;
    // The parent link is set before this call, so the child's hooks can already use it, but the
    // child is not in the list yet. If this controller is not initialised, its own Initialize
    // reaches the child later.
    if (_isInitialized && !controller->_isInitialized) controller->Initialize();
    if (controller->_parent != this) return; // its initialisation moved it elsewhere
    // The list may have shrunk since the first check. Re-adding one of three children at index 3
    // passes that check, but detaching it leaves two, so it is appended.
    if (index < 0 || static_cast<size_t>(index) > _children.Size()) {
        _children.Append(controller);
    } else {
        _children.Insert(static_cast<size_t>(index), controller);
    }
    // Sorting follows the insertion, so an index only decides the place among children of equal
    // priority.
    SortChildren();
    AddToUpdatables(controller);
}

void Controller::RemoveController(Controller& controller, bool dispose) {
    std::shared_ptr<Controller> held; // alive until its removal (and disposal) is over
    _children.RemoveFirst([&](const std::shared_ptr<Controller>& c) {
        if (c.get() != &controller) return false;
        held = c;
        return true;
    });
    SortChildren();
    // Cleared before disposal, so that Dispose finds no parent and does not call back into this
    // method.
    if (controller._parent == this) controller._parent = nullptr;
    RemoveFromUpdatables(controller);
    if (dispose) controller.Dispose();
}

void Controller::RemoveFromParentController(bool dispose) {
    if (_parent) _parent->RemoveController(*this, dispose);
}

void Controller::RemoveAllControllers(bool dispose) {
    std::vector<std::shared_ptr<Controller>> children = _children.Items(); // a snapshot
    // The lists are emptied before any child is disposed, so hooks run by a child's disposal see
    // this controller already without its former children.
    _children.Clear();
    _updatableChildren.Clear();
    _lateUpdatableChildren.Clear();
    _fixedUpdatableChildren.Clear();
    for (const auto& child : children) {
        if (child->_parent == this) child->_parent = nullptr;
        if (dispose) child->Dispose();
    }
}

void Controller::SetActive(bool value) {
    // The hooks run before the flag changes, so inside them _isActive still holds the old value.
    // Setting the current value again calls no hook.
    if (value && !_isActive) OnEnabled();
    else if (!value && _isActive) OnDisabled();
    _isActive = value;
}

void Controller::SetEventsPriority(ControllerEventPriority priority) {
    _eventsPriority = priority;
    // The parent's list is ordered by this value, so it must be sorted again at once.
    if (_parent) _parent->SortChildren();
}

void Controller::Initialize() {
    if (_isInitialized) return;
    // Keeps this object alive if a hook drops its last other owner. Unlike shared_from_this, this
    // gives null instead of throwing when no shared pointer owns the object.
    auto self = weak_from_this().lock();
    OnInitialized();
    if (_isActive) OnEnabled();
    Initialized.Invoke();
    // Children added by the hooks above were left uninitialised and are picked up by the loop
    // below. From here on AddController initialises new ones itself, so those missing from the
    // snapshot are covered too.
    _isInitialized = true;
    // Children created so far, in list order; the hooks may change the list meanwhile.
    std::vector<std::shared_ptr<Controller>> children = _children.Items();
    for (const auto& child : children) {
        // Skips a child that an earlier sibling's initialisation has detached or moved.
        if (child->_parent == this) child->Initialize();
    }
}

// Parent first, then children from a copy of the list, so hooks may change the tree. The active
// flag is not consulted: inactive controllers are told as well.
void Controller::ApplicationPause() {
    OnApplicationPause();
    std::vector<std::shared_ptr<Controller>> children = _children.Items();
    for (const auto& child : children) child->ApplicationPause();
}

void Controller::ApplicationResume() {
    OnApplicationResume();
    std::vector<std::shared_ptr<Controller>> children = _children.Items();
    for (const auto& child : children) child->ApplicationResume();
}

void Controller::ApplicationQuit() {
    OnApplicationQuit();
    std::vector<std::shared_ptr<Controller>> children = _children.Items();
    for (const auto& child : children) child->ApplicationQuit();
}

void Controller::Dispose() {
    // The second flag catches a call that arrives while disposal is still running, for example
    // from OnDispose.
    if (_isDisposed || _isDisposing) {
        LogWarning("Controller is already disposed.");
        return;
    }
    _isDisposing = true;
    auto self = weak_from_this().lock(); // nothing frees this object while it disposes
    // Runs first, while the parent, children and listeners are still in place. Routines or
    // listeners the hook adds are removed by the steps that follow.
    OnDispose();
    StopAllCoroutines();
    RemoveFromParentController(false);
    RemoveAllEvents();
    // Out of the tree, no walk reaches the children; dropping them lets them go.
    RemoveAllControllers(true);
    // The container gives up its hold last, once nothing in the tree refers to this object. The
    // root controller is not released this way.
    if (!dynamic_cast<InternalRootController*>(this)) {
        if (ContextBase* context = _context.Get()) context->Container().ReleaseInstance(*this);
    }
    _isDisposed = true;
    _isDisposing = false;
}

Engine::AnyRef Controller::CreateChildInstance(const Engine::Type& type, const Engine::AnyRefs* parameters) {
    if (!_context.Get()) {
        throw std::runtime_error("Can't create child controllers for " + type.Name() + " before initialization.");
    }
    MvcContainer& container = Container();
    if (!container.HasBinding(type)) throw std::runtime_error("There is no bindings for " + type.Name() + ".");
    // Null parameters select the plain request; a non-null but empty list still goes through the
    // overload with arguments.
    return parameters ? container.GetInstance(type, *parameters) : container.GetInstance(type);
}

std::shared_ptr<Controller> Controller::CreateController(const Engine::Type& type) {
    if (!_context.Get()) {
        throw std::runtime_error("Can't create child controllers for " + type.Name() + " before initialization.");
    }
    Engine::AnyRef instance = Container().GetInstance(type);
    // The type is known only at run time here, so the cast stands in for the compile-time check of
    // the template versions.
    std::shared_ptr<Controller> controller = instance.As<Controller>();
    if (!controller) throw std::runtime_error("Type " + type.Name() + " is not Controller.");
    AddController(controller, -1);
    return controller;
}

void Controller::ProcessEventValue(const CorvaneEventBase& event, const void* value) {
    // An inactive controller stops the event for its whole subtree, even for children that are
    // active themselves.
    if (!_isActive) return;
    // The caller holds this controller (the parent's walk or the context holds the root), and
    // this walk holds a child that leaves during its delivery.
    _eventBus.ReceiveEventValue(event, value);
    _children.ForEach([&](const std::shared_ptr<Controller>& child) { child->ProcessEventValue(event, value); });
}

void Controller::DispatchEvent(const CorvaneEvent<>& event) { RequireContext("dispatch events").DispatchEvent(event); }

void Controller::DispatchEventValue(const CorvaneEventBase& event, const void* value) {
    RequireContext("dispatch events").DispatchEventValue(event, value);
}

void Controller::DispatchEventWithDelay(float delay, const CorvaneEvent<>& event) {
    // Only the address is kept, so the event object must outlive the delay. The context is held
    // through a handle and looked up again when the time comes.
    const CorvaneEvent<>* target = &event;
    Engine::Handle<ContextBase> context = _context;
    StartUntracked(false, delay, [context, target] {
        if (ContextBase* c = context.Get()) c->DispatchEvent(*target);
    });
}

std::shared_ptr<CorvaneCoroutine> Controller::StartCoroutine(Engine::Routine routine) {
    ContextBase& context = RequireContext("start routines");
    // Registered before the routine starts, because it may finish within the start call.
    // TrackedRoutine then has an entry to erase, and the finished handle is not given an engine
    // routine below.
    auto handle = std::make_shared<CorvaneCoroutine>();
    (*_coroutines)[handle->Id()] = handle;
    Engine::RoutineHandle running =
        context.StartCoroutine(TrackedRoutine(std::move(routine), _coroutines, handle));
    if (!running.IsValid()) {
        // Not started (the context cannot run routines now); the engine logged why.
        _coroutines->erase(handle->Id());
        handle->Dispose();
    } else if (!handle->IsFinished()) {
        handle->_coroutine = running;
    }
    return handle;
}

void Controller::StopCoroutine(const std::shared_ptr<CorvaneCoroutine>& handle) {
    if (!handle) return;
    // A stopped routine does not reach the end of TrackedRoutine, so the erasing and disposing it
    // would have done happen here.
    if (handle->_coroutine.IsValid()) {
        if (ContextBase* context = _context.Get()) context->StopCoroutine(handle->_coroutine);
    }
    _coroutines->erase(handle->Id());
    handle->Dispose();
}

void Controller::StopAllCoroutines() {
    CoroutineTable table;
    // Swapping empties the shared table first, so a routine started or ended during the loop
    // cannot disturb the iteration. The table object itself stays the same, so weak references to
    // it remain valid.
    table.swap(*_coroutines);
    ContextBase* context = _context.Get();
    for (auto& [id, handle] : table) {
        if (context && handle->_coroutine.IsValid()) context->StopCoroutine(handle->_coroutine);
        handle->Dispose();
    }
}

// Follows the game's time scale: at half speed a delay of 2 takes about 4 real seconds.
std::shared_ptr<CorvaneCoroutine> Controller::DelayedCall(float delay, std::function<void()> callback) {
    return StartCoroutine(DelayRoutine(delay, false, std::move(callback)));
}

std::shared_ptr<CorvaneCoroutine> Controller::DelayedCallUnscaled(float delay, std::function<void()> callback) {
    return StartCoroutine(DelayRoutine(delay, true, std::move(callback)));
}

void Controller::NextFrameCall(std::function<void()> callback) { StartUntracked(true, 0, std::move(callback)); }

void Controller::StartUntracked(bool nextFrame, float realSeconds, std::function<void()> callback) {
    ContextBase& context = RequireContext("start routines");
    // No handle is recorded, so StopAllCoroutines cannot cancel this call. The shared pointer
    // passed along keeps the controller object in memory until the callback has run.
    context.StartCoroutine(UntrackedRoutine(nextFrame, realSeconds, std::move(callback), weak_from_this().lock()));
}

void Controller::LoadScene(const std::string& sceneName, std::function<void()> onCompleted) {
    RequireContext("load scenes").LoadScene(sceneName, std::move(onCompleted));
}

Engine::Routine Controller::UnloadSceneAsync(const std::string& sceneName) {
    return RequireContext("unload scenes").UnloadSceneAsync(sceneName);
}

void Controller::LogInfo(const std::string& message) const { Engine::Log::Info("[" + ClassName() + "] " + message); }

void Controller::LogWarning(const std::string& message) const {
    Engine::Log::Warning("<color=yellow>[" + ClassName() + "] " + message + "</color>");
}

void Controller::LogError(const std::string& message) const {
    Engine::Log::Error("<color=red>[" + ClassName() + "] " + message + "</color>");
}

} // namespace Corvane::Essence
