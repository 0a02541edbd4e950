/*
 * Drives components and scenes through their life. Wake runs Awake and OnEnable and queues Start,
 * RunStartPass marks a component started, and the frame walks then call those that are started and
 * enabled. Destruction comes in two stages: hooks run and the object leaves its owner at once,
 * while its memory waits in _buried until CanFreeNow allows the release. Hooks may create, move or
 * destroy things at many points, so lists are walked by index or from copies, and registry slots
 * are emptied rather than erased until RunDeferredDestruction closes the holes. Scene loads and
 * unloads are queued and carried out in UpdateSceneOperations.
 */
#include "engine/scene/World.h"

#include "engine/core/Log.h"
#include "engine/routines/Scheduler.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {
namespace {
World* g_current = nullptr;
}

// Both first scenes are marked loaded by hand because no builder runs for them; RefreshActive
// would otherwise keep their root objects inactive. A second World throws before g_current is
// touched, so the existing one stays current.
World::World() {
    if (g_current) throw std::logic_error("Engine::World: a runtime already exists; only one may live at a time");
    g_current = this;
    _survivors = &CreateScene("DontDestroyOnLoad");
    _survivors->_loaded = true;
    Scene& initial = CreateScene("Untitled");
    initial._loaded = true;
    _activeScene = &initial;
}

// Shutdown comes first so that OnDisable and OnDestroy hooks can still reach this world through
// Current().
World::~World() {
    Shutdown();
    if (g_current == this) g_current = nullptr;
}

World& World::Current() {
    if (!g_current) throw std::logic_error("Engine: no runtime exists; create an Engine::Runtime first");
    return *g_current;
}

World* World::TryCurrent() { return g_current; }

// Scenes are held by pointer, so the returned reference stays valid when _scenes grows. Callers
// set _loaded themselves once the scene is ready.
Scene& World::CreateScene(std::string name) {
    _scenes.push_back(std::make_unique<Scene>(std::move(name)));
    return *_scenes.back();
}

// ---- component registry -------------------------------------------------------------

void World::Register(Component& component) {
    if (dynamic_cast<Transform*>(&component)) return; // transforms have no frame hooks
    // The stored index lets Unregister find the slot without a search; compaction in
    // RunDeferredDestruction has to keep it up to date.
    component._registryIndex = _components.size();
    _components.push_back(&component);
    if (auto* camera = dynamic_cast<Camera*>(&component)) _cameras.push_back(camera);
}

void World::Unregister(Component& component) {
    // Transforms are not in the frame registry but are queued for Start like any component, so
    // the start queue must forget them too.
    if (component._startQueued)
        std::replace(_startQueue.begin(), _startQueue.end(), &component, static_cast<Component*>(nullptr));
    component._startQueued = false;
    if (dynamic_cast<Transform*>(&component)) return;
    size_t index = component._registryIndex;
    // The pointer check makes a repeated call harmless: the slot is already null, so the hole is
    // not counted twice.
    if (index < _components.size() && _components[index] == &component) {
        // Erasing here would shift later components down and make a running walk skip one, so the
        // slot is only emptied.
        _components[index] = nullptr;
        ++_componentHoles;
    }
    if (auto* camera = dynamic_cast<Camera*>(&component))
        _cameras.erase(std::remove(_cameras.begin(), _cameras.end(), camera), _cameras.end());
}

void World::QueueStart(Component& component) {
    // The two flags keep a component in the queue at most once, even when it is disabled and
    // enabled again before its Start.
    if (component._started || component._startQueued) return;
    component._startQueued = true;
    _startQueue.push_back(&component);
}

// ---- activation ---------------------------------------------------------------------

void World::Wake(Component& c) {
    if (c._destroying) return;
    // Awake does not depend on _enabled, so a disabled component on an active object gets it too.
    // The flag is set before the hook, so a nested Wake cannot run Awake twice.
    if (!c._awoken) {
        c._awoken = true;
        Detail::InvokeHook(c, "Awake", [&] { c.Awake(); });
    }
    // Awake may have destroyed the component or switched its object off, so both are checked again
    // before OnEnable.
    if (c._destroying || !c._gameObject->_activeInHierarchy) return;
    if (c._enabled && !c._enableCalled) {
        c._enableCalled = true;
        if (!c._started) QueueStart(c);
        Detail::InvokeHook(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

// Pairs each OnDisable with an earlier OnEnable: a component that was not enabled gets no hook.
// Clearing the flag first makes a nested call return at once.
void World::Sleep(Component& c) {
    if (!c._enableCalled) return;
    c._enableCalled = false;
    Detail::InvokeHook(c, "OnDisable", [&] { c.OnDisable(); });
}

// An object is active when it is switched on itself, is not being destroyed, and its parent is
// active or, for a root, its scene is loaded. A switched-on child under an inactive parent
// therefore comes out false.
void World::RefreshActive(GameObject& o) {
    bool active = o._activeSelf && !o._destroying &&
                  (o._parent ? o._parent->_activeInHierarchy : (o._scene && o._scene->_loaded));
    // Children depend on this object only through _activeInHierarchy, so an unchanged value means
    // the whole subtree can be left alone.
    if (active == o._activeInHierarchy) return;
    o._activeInHierarchy = active;
    if (active) Activate(o);
    else Deactivate(o);
}

void World::Activate(GameObject& o) {
    // Hooks may change the object (add components, deactivate it again): re-read everything.
    for (size_t i = 0; i < o._components.size() && o._activeInHierarchy; ++i) Wake(*o._components[i]);
    // A hook switched the object off again. The nested Deactivate has already dealt with the
    // children, so this older pass must not go on.
    if (!o._activeInHierarchy) return;
    RefreshChildren(o);
}

void World::Deactivate(GameObject& o) {
    for (size_t i = 0; i < o._components.size() && !o._activeInHierarchy; ++i) {
        Component& c = *o._components[i];
        Sleep(c);
        // Called outside Sleep, which returns early for a component that is not enabled; the
        // coroutines of such a component must stop too.
        c.StopAllCoroutines();
    }
    if (o._activeInHierarchy) return;
    RefreshChildren(o);
}

void World::RefreshChildren(GameObject& o) {
    // A snapshot: the hooks may reparent or destroy children; one that left meanwhile is skipped.
    // Snapshots share one stack of the world's own (a refresh started by a hook pushes its own
    // above this one and takes it off again), so pooled objects switched on and off allocate
    // nothing here once warm.
    const size_t base = _refreshStack.size();
    struct Pop {
        std::vector<GameObject*>& Stack;
        size_t Base;
        ~Pop() { Stack.resize(Base); }
    } pop{_refreshStack, base};
    for (auto& child : o._children) _refreshStack.push_back(child.get());
    const size_t end = _refreshStack.size();
    for (size_t i = base; i < end; ++i) {
        // Read by index because a nested refresh may push onto the stack and reallocate it. With
        // base 3 and two children the entries are 3 and 4; a nested refresh starts at 5 and
        // shrinks the stack back to 5.
        GameObject* child = _refreshStack[i];
        if (child->_parent == &o) RefreshActive(*child);
    }
}

// ---- frame walks --------------------------------------------------------------------

void World::RunStartPass() {
    // The size is read again at each step, so components queued by a Start hook get their own
    // Start in the same pass.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i];
        if (!c) continue;
        c->_startQueued = false;
        _startQueue[i] = nullptr;
        // A component disabled since it was queued is dropped here. As _started is still false,
        // Wake queues it again the next time it is enabled.
        if (c->_started || !c->_enableCalled || c->_destroying) continue;
        c->_started = true;
        Detail::InvokeHook(*c, "Start", [c] { c->Start(); });
    }
    _startQueue.clear();
}

template <class F>
void World::SendToStarted(const char* hook, uint8_t hookBit, F call) {
    // A non-zero depth stops RunDeferredDestruction from compacting _components, which would move
    // entries under the loop index.
    ++_walkDepth;
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
        // Components whose class leaves the hook as the empty default are not called at all.
        if (c && (c->_frameHooks & hookBit) && c->_started && c->_enableCalled) {
            // Keeps CanFreeNow false during the call, so a component that destroys itself in its
            // hook still has its memory when the hook returns.
            ++_callbackDepth;
            try {
                call(*c);
            } catch (...) {
                // Exceptions are caught per component, so one failing hook does not keep the rest
                // from running and the depth is still lowered below.
                Detail::ReportHookException(*c, hook);
            }
            --_callbackDepth;
        }
    }
    --_walkDepth;
}

void World::RunFixedUpdate() {
    SendToStarted("FixedUpdate", Detail::FixedUpdateHook, [](Component& c) { c.FixedUpdate(); });
}

void World::RunUpdate() {
    SendToStarted("Update", Detail::UpdateHook, [](Component& c) { c.Update(); });
}

void World::RunLateUpdate() {
    SendToStarted("LateUpdate", Detail::LateUpdateHook, [](Component& c) { c.LateUpdate(); });
}

// A wider audience than SendToStarted: components that are disabled or have not had Start yet are
// called too, provided they are awake and their object is active.
template <class F>
void World::SendToAwake(const char* hook, F call) {
    ++_walkDepth;
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
        if (c && c->_awoken && !c->_destroying && c->_gameObject->_activeInHierarchy)
            Detail::InvokeHook(*c, hook, [&] { call(*c); });
    }
    --_walkDepth;
}

void World::SendApplicationPause(bool paused) {
    SendToAwake("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    SendToAwake("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
    SendToAwake("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

// Clearing the flag frees nothing by itself; waiting memory goes at the next Bury or
// RunDeferredDestruction that finds CanFreeNow true.
void World::SetInFrame(bool inFrame) { _inFrame = inFrame; }

// ---- destruction --------------------------------------------------------------------

namespace {
// Lists a parent before its children, which makes OnDestroy run in that order. The result is a
// separate list, so hooks can change the tree while it is walked.
void CollectPreOrder(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (auto& child : o.Children()) CollectPreOrder(*child, out);
}
} // namespace

void World::DestroyObjectNow(GameObject& o) {
    if (o._destroying) return;
    // Must be set before RefreshActive, which reads it to find the object inactive. It also makes
    // a nested destroy of the same object return at once.
    o._destroying = true;
    // OnDisable through the normal deactivation path (stops routines too).
    RefreshActive(o);
    // Hooks may have re-parented things; take the subtree as it is now.
    std::vector<GameObject*> subtree;
    CollectPreOrder(o, subtree);
    for (GameObject* g : subtree) {
        g->_destroying = true;
        for (size_t i = 0; i < g->_components.size(); ++i) {
            Component& c = *g->_components[i];
            // A component already destroyed on its own has had its hooks and must not get them
            // again.
            if (c._destroying) continue;
            c._destroying = true;
            g->ForgetLookups();
            Sleep(c);
            c.StopAllCoroutines();
            if (c._awoken) Detail::InvokeHook(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    }
    // OnDestroy hooks may have added children or components; take the subtree once more.
    subtree.clear();
    // Whatever the first pass did not reach gets no hooks here; it is only marked dead and taken
    // out of the registry.
    CollectPreOrder(o, subtree);
    for (GameObject* g : subtree) {
        g->_destroying = true;
        g->_activeInHierarchy = false;
        g->ForgetLookups();
        for (auto& c : g->_components) {
            c->_destroying = true;
            c->_enableCalled = false;
            c.get()->Object::_life->Alive = false;
            Unregister(*c);
        }
        g->Object::_life->Alive = false;
    }
    // Detach from the owner list and bury.
    std::unique_ptr<GameObject> owned;
    // Ownership is moved out before the erase, so removing the list entry does not free the object
    // while it is still in use below. Descendants stay owned by it and go along.
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == &o) {
                owned = std::move(*it);
                list.erase(it);
                return;
            }
    };
    if (o._parent) take(o._parent->_children);
    else if (o._scene) take(o._scene->_roots);
    o._parent = nullptr;
    o._transform->_parentTransform = nullptr;
    // The kept world placement was worked out under the old parent, so it goes stale once the link
    // is cut.
    o._transform->Changed();
    if (owned) Bury(std::move(owned));
}

void World::DestroyComponentNow(Component& c) {
    if (c._destroying) return;
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("Destroying a Transform is not allowed; destroy its game object instead ('" + c.Name() + "')");
        return;
    }
    c._destroying = true;
    c._gameObject->ForgetLookups();
    Sleep(c);
    c.StopAllCoroutines();
    if (c._awoken) Detail::InvokeHook(c, "OnDestroy", [&] { c.OnDestroy(); });
    c._enableCalled = false;
    c.Object::_life->Alive = false;
    Unregister(c);
    auto& list = c._gameObject->_components;
    // Searched by address after the hooks, since they may have added or removed components and
    // shifted positions.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            std::unique_ptr<Object> owned(it->release());
            list.erase(it);
            Bury(std::move(owned));
            return;
        }
}

// Memory may go only outside a frame, with no hook on the stack and no routine step running;
// otherwise code still executing could belong to a freed object.
bool World::CanFreeNow() const {
    RoutineScheduler* scheduler = RoutineScheduler::TryCurrent();
    return !_inFrame && _callbackDepth == 0 && !(scheduler && scheduler->IsRunningStep());
}

void World::Bury(std::unique_ptr<Object> object) {
    _buried.push_back(std::move(object));
    if (CanFreeNow()) FreeBuried();
}

void World::FreeBuried() {
    // Destructors of buried objects run no hooks, but freeing may cascade: loop until empty.
    while (!_buried.empty()) {
        // The list is moved to a local first, so anything buried by a destructor lands in the
        // member list and not in the vector being cleared.
        auto buried = std::move(_buried);
        _buried.clear();
        buried.clear();
    }
}

void World::RunDeferredDestruction() {
    // Destroy() calls made by OnDestroy hooks run in the same step.
    while (!_pendingDestroy.empty()) {
        // Destroy requests made while these run go into the emptied member list and are picked up
        // by the next round of the loop.
        auto pending = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (auto& destroy : pending) destroy();
    }
    // Closes the holes while keeping creation order: A, null, B becomes A, B, with B's index going
    // from 2 to 1.
    if (_walkDepth == 0 && _componentHoles > 0) {
        size_t out = 0;
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i];
            if (!c) continue;
            c->_registryIndex = out;
            _components[out++] = c;
        }
        _components.resize(out);
        _componentHoles = 0;
    }
    if (CanFreeNow()) FreeBuried();
}

void World::Shutdown() {
    if (_shuttingDown) return;
    _shuttingDown = true;
    _loads.clear();
    _unloads.clear();
    for (auto& scene : _scenes) {
        std::vector<GameObject*> roots;
        for (auto& root : scene->_roots) roots.push_back(root.get());
        for (GameObject* root : roots) DestroyObjectNow(*root);
        scene->_loaded = false;
    }
    _pendingDestroy.clear();
    FreeBuried();
    _startQueue.clear();
    // Systems go after the objects, so that OnDestroy hooks and destructors can still use them.
    _systems.Clear();
    // Systems may have held objects; anything they destroyed is buried too.
    FreeBuried();
}

// ---- scenes -------------------------------------------------------------------------

Scene* World::FirstLoadedSceneExcept(const Scene* except) {
    // Picks the earliest created candidate. The survivors scene does not count, so null can be
    // returned while that one is still loaded.
    for (auto& scene : _scenes)
        if (scene.get() != except && scene.get() != _survivors && scene->_loaded && !scene->_unloading)
            return scene.get();
    return nullptr;
}

void World::SetActiveSceneInternal(Scene& scene) {
    Scene* previous = _activeScene;
    _activeScene = &scene;
    if (previous == &scene) return;
    // Works on a copy, so a listener may add or remove listeners without upsetting the loop.
    auto listeners = _activeChangedListeners;
    for (auto& [id, listener] : listeners) {
        try {
            listener(*previous, scene);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in an active-scene-changed listener: ") + e.what());
        }
    }
}

Scene* World::BuildAndActivate(const std::string& name, LoadSceneMode mode) {
    auto it = _builders.find(name);
    if (it == _builders.end()) return nullptr;
    auto builder = it->second; // the builder may register scenes itself
    Scene& scene = CreateScene(name);
    Scene* previousBuilding = _buildingScene;
    _buildingScene = &scene;
    try {
        if (builder) builder(scene);
    } catch (const std::exception& e) {
        Log::Error("Exception while building scene '" + name + "': " + e.what());
    } catch (...) {
        Log::Error("Exception while building scene '" + name + "'");
    }
    // Restored after a failed builder too. The scene then goes on with the objects built before
    // the exception.
    _buildingScene = previousBuilding;
    // RefreshActive treats a root as active only in a loaded scene, so the flag has to be set
    // before the roots are refreshed.
    scene._loaded = true;
    std::vector<GameObject*> roots;
    for (auto& root : scene._roots) roots.push_back(root.get());
    // Hooks of an earlier root may have moved a later one to another scene or parent, or destroyed
    // it, so both are checked.
    for (GameObject* root : roots)
        if (root->_scene == &scene && !root->_destroying) RefreshActive(*root);
    if (mode == LoadSceneMode::Single) {
        // Switching first means UnloadNow does not find the old scene active and has no need to
        // look for a replacement.
        SetActiveSceneInternal(scene);
        std::vector<Scene*> others;
        for (auto& other : _scenes)
            if (other.get() != &scene && other.get() != _survivors && other->_loaded) others.push_back(other.get());
        for (Scene* other : others) UnloadNow(*other);
    }
    auto listeners = _loadedListeners;
    for (auto& [id, listener] : listeners) {
        try {
            listener(scene, mode);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a scene-loaded listener: ") + e.what());
        }
    }
    return &scene;
}

void World::UnloadNow(Scene& scene) {
    // A scene queued for unloading twice is unloaded once; the second request passes straight
    // through.
    if (!scene._loaded) return;
    scene._unloading = true;
    std::vector<GameObject*> roots;
    for (auto& root : scene._roots) roots.push_back(root.get());
    for (GameObject* root : roots) DestroyObjectNow(*root);
    scene._loaded = false;
    scene._unloading = false;
    if (_activeScene == &scene) {
        Scene* next = FirstLoadedSceneExcept(&scene);
        // There must be an active scene at all times, so an empty one is created when no other is
        // left.
        if (!next) {
            Scene& empty = CreateScene("Untitled");
            empty._loaded = true;
            next = &empty;
        }
        SetActiveSceneInternal(*next);
    }
    auto listeners = _unloadedListeners;
    for (auto& [id, listener] : listeners) {
        try {
            listener(scene);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a scene-unloaded listener: ") + e.what());
        }
    }
}

void World::UpdateSceneOperations() {
    // Builders and hooks run below may request more loads; those land in the emptied member list
    // and wait for the next call.
    auto loads = std::move(_loads);
    _loads.clear();
    std::vector<PendingLoad> kept;
    // With _loadFrames at 2 the step is 0.45, so progress reads 0.45 after the first call and 0.9
    // after the second, which can also build the scene. The lower bound of 1 prevents division by
    // zero.
    const float step = 0.9f / static_cast<float>(std::max(1, _loadFrames));
    for (auto& load : loads) {
        auto& op = *load.Operation;
        if (op.Progress() < 0.9f) {
            float next = op.Progress() + step;
            // Snaps to exactly 0.9 when within 0.0001, so that rounding in the sums does not cost
            // an extra frame.
            op.SetProgress(next > 0.9f - 1e-4f ? 0.9f : next);
        }
        // A load whose activation is held back stays at 0.9 and is kept until a later call finds
        // it allowed.
        if (op.Progress() >= 0.9f && op.AllowSceneActivation()) {
            BuildAndActivate(load.Name, load.Mode);
            op.Complete();
        } else {
            kept.push_back(std::move(load));
        }
    }
    // Loads requested while this step ran follow the ones kept.
    for (auto& load : _loads) kept.push_back(std::move(load));
    _loads = std::move(kept);

    // Taken after the loads, so unloads requested by their hooks run in this same step, and a
    // scene just loaded can take over from an active one that goes.
    auto unloads = std::move(_unloads);
    _unloads.clear();
    for (auto& unload : unloads) {
        UnloadNow(*unload.Target);
        unload.Operation->Complete();
    }
}

} // namespace Engine
