#pragma once

#include "engine/routines/AsyncOperation.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

// Scenes of the current runtime. A scene is registered by name with a builder that creates its
// objects in code; loading runs the builder, then wakes the objects (Awake, OnEnable).
//
// Asynchronous loads advance once per frame (before frame routines resume): the progress
// climbs to 0.9 over LoadFrames() frames; the scene activates at the first step where the
// progress has reached 0.9 and activation is allowed, and the operation then reports 1 and
// done. Unloads take one frame: the scene's objects are destroyed, the unloaded notification
// runs and the operation is done. A Single load unloads every other scene (except the one of
// the objects that survive scene changes) once the new one is active.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // Loads at once (builds, wakes, becomes the active scene in Single mode).
    // Returns null and logs an error for an unregistered name.
    static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Null and an error line for an unregistered name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Null and a warning for a scene that is not loaded; null and an error for the last loaded scene.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);

    // The scene new objects go into.
    static Scene& GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    // A loaded scene by name, or null.
    static Scene* GetSceneByName(std::string_view name);
    static int SceneCount();      // loaded scenes, without the survive-scene-change scene
    static Scene* GetSceneAt(int index);

    // Frames a load takes to reach 0.9 (default 2; at least 1).
    static int LoadFrames();
    static void SetLoadFrames(int frames);

    // Notifications; each returns an id for the matching Remove.
    static int AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> listener);
    static void RemoveSceneLoaded(int id);
    static int AddSceneUnloaded(std::function<void(Scene&)> listener);
    static void RemoveSceneUnloaded(int id);
    static int AddActiveSceneChanged(std::function<void(Scene& previous, Scene& next)> listener);
    static void RemoveActiveSceneChanged(int id);
};

} // namespace Engine
