/*
 * Forms the static front to the scene state kept in the current World: builders by name, the scene
 * list, the load and unload queues, and the listeners. A name must be registered before it can be
 * loaded. LoadScene hands the build to the World at once, whereas the asynchronous calls queue a
 * request and return an operation shared with that queue. Lookups and counts pass over unloaded
 * scenes and the one for surviving objects.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Engine {

// Registering a name again replaces its builder.
void SceneManager::RegisterScene(std::string name, Builder builder) {
    World::Current()._builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    auto& builders = World::Current()._builders;
    return builders.find(name) != builders.end();
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    World& world = World::Current();
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    return world.BuildAndActivate(std::string(name), mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    World& world = World::Current();
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    // The queue and the caller share the operation, so either may let go of it first.
    world._loads.push_back({std::string(name), mode, operation});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Warning("Scene '" + std::string(name) + "' cannot be unloaded: it is not loaded");
        return nullptr;
    }
    return UnloadSceneAsync(*scene);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    World& world = World::Current();
    // Also refuses a scene whose unload is already queued and the scene of surviving objects, with
    // the same warning.
    if (!scene.IsLoaded() || scene._unloading || &scene == world._survivors) {
        Log::Warning("Scene '" + scene.Name() + "' cannot be unloaded: it is not loaded");
        return nullptr;
    }
    if (!world.FirstLoadedSceneExcept(&scene)) {
        Log::Error("Scene '" + scene.Name() + "' cannot be unloaded: it is the last loaded scene");
        return nullptr;
    }
    // Set at request time, not when the unload runs, so that a second request in between is
    // refused instead of queued twice.
    scene._unloading = true;
    auto operation = std::make_shared<AsyncOperation>();
    world._unloads.push_back({&scene, operation});
    return operation;
}

Scene& SceneManager::GetActiveScene() { return *World::Current()._activeScene; }

bool SceneManager::SetActiveScene(Scene& scene) {
    World& world = World::Current();
    if (!scene.IsLoaded() || &scene == world._survivors) return false;
    world.SetActiveSceneInternal(scene);
    return true;
}

// When several loaded scenes have the same name, the first in the World's list is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    World& world = World::Current();
    for (auto& scene : world._scenes)
        if (scene.get() != world._survivors && scene->IsLoaded() && scene->Name() == name) return scene.get();
    return nullptr;
}

int SceneManager::SceneCount() {
    World& world = World::Current();
    int count = 0;
    for (auto& scene : world._scenes)
        if (scene.get() != world._survivors && scene->IsLoaded()) ++count;
    return count;
}

// The index counts loaded scenes only, because it is decremented last in the condition. With an
// unloaded scene, then B and C loaded, index 1 drops to 0 at B and matches at C. A negative or too
// large index gives null.
Scene* SceneManager::GetSceneAt(int index) {
    World& world = World::Current();
    for (auto& scene : world._scenes)
        if (scene.get() != world._survivors && scene->IsLoaded() && index-- == 0) return scene.get();
    return nullptr;
}

int SceneManager::LoadFrames() { return World::Current()._loadFrames; }
void SceneManager::SetLoadFrames(int frames) { World::Current()._loadFrames = std::max(1, frames); }

namespace {
// An unknown id leaves the list as it is. The three Add methods draw ids from one counter, so an
// id passed to the wrong Remove matches no listener there.
template <class List>
void RemoveListener(List& list, int id) {
    list.erase(std::remove_if(list.begin(), list.end(), [id](auto& entry) { return entry.first == id; }), list.end());
}
} // namespace

int SceneManager::AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> listener) {
    World& world = World::Current();
    int id = world._nextListenerId++;
    world._loadedListeners.emplace_back(id, std::move(listener));
    return id;
}
void SceneManager::RemoveSceneLoaded(int id) { RemoveListener(World::Current()._loadedListeners, id); }

int SceneManager::AddSceneUnloaded(std::function<void(Scene&)> listener) {
    World& world = World::Current();
    int id = world._nextListenerId++;
    world._unloadedListeners.emplace_back(id, std::move(listener));
    return id;
}
void SceneManager::RemoveSceneUnloaded(int id) { RemoveListener(World::Current()._unloadedListeners, id); }

int SceneManager::AddActiveSceneChanged(std::function<void(Scene&, Scene&)> listener) {
    World& world = World::Current();
    int id = world._nextListenerId++;
    world._activeChangedListeners.emplace_back(id, std::move(listener));
    return id;
}
void SceneManager::RemoveActiveSceneChanged(int id) { RemoveListener(World::Current()._activeChangedListeners, id); }

} // namespace Engine
