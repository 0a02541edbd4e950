#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SystemRegistry.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Camera;
class Component;
class GameObject;
class Object;

// The scene side of a runtime: every scene and object, the component lists the frame walks,
// deferred destruction, cameras, screen size and the engine subsystems. The runtime
// (engine/app) owns one and drives it; exactly one exists at a time and Current() finds it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Throws std::logic_error when no runtime exists.
    static World& Current();
    static World* TryCurrent();

    SystemRegistry& Systems() { return _systems; }

    // Frame steps, called by the runtime in frame order.
    void RunStartPass();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void UpdateSceneOperations();
    void RunDeferredDestruction();
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    // Set by the runtime while a frame runs: memory of destroyed objects is then kept until
    // the frame's destruction step.
    void SetInFrame(bool inFrame);

    // Destroys every scene and object (OnDisable, OnDestroy), then the systems.
    void Shutdown();

    // Counted while any component hook runs (see Detail::InvokeHook): memory of destroyed
    // objects is never released while a hook is on the stack.
    int CallbackDepth() const { return _callbackDepth; }
    void EnterCallback() { ++_callbackDepth; }
    void ExitCallback() { --_callbackDepth; }

private:
    friend class Object;
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class Camera;
    friend class Screen;
    friend class SceneManager;

    struct PendingLoad {
        std::string Name;
        LoadSceneMode Mode;
        std::shared_ptr<AsyncOperation> Operation;
    };
    struct PendingUnload {
        Scene* Target;
        std::shared_ptr<AsyncOperation> Operation;
        bool Stepped = false;
    };

    Scene& CreateScene(std::string name);
    Scene* BuildAndActivate(const std::string& name, LoadSceneMode mode);
    void UnloadNow(Scene& scene);
    void Register(Component& component);
    void Wake(Component& component);
    void Sleep(Component& component);
    void Unregister(Component& component);
    void QueueStart(Component& component);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Bury(std::unique_ptr<Object> object);
    void FreeBuried();
    void RefreshActive(GameObject& object);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void RefreshChildren(GameObject& object);
    template <class F>
    void SendToAwake(const char* hook, F call);
    template <class F>
    void SendToStarted(const char* hook, uint8_t hookBit, F call);
    bool CanFreeNow() const;
    Scene* FirstLoadedSceneExcept(const Scene* except);
    void SetActiveSceneInternal(Scene& scene);

    std::vector<std::unique_ptr<Scene>> _scenes; // in order of creation; unloaded ones kept
    Scene* _survivors = nullptr;                 // objects that survive scene changes
    Scene* _activeScene = nullptr;
    Scene* _buildingScene = nullptr;

    std::vector<Component*> _components; // every live component in order of creation; holes while walking
    size_t _componentHoles = 0;
    std::vector<Component*> _startQueue;
    std::vector<GameObject*> _refreshStack; // RefreshChildren's snapshots
    std::vector<Camera*> _cameras;
    std::vector<std::function<void()>> _pendingDestroy;
    std::vector<std::unique_ptr<Object>> _buried;
    int _callbackDepth = 0;
    bool _inFrame = false;
    bool _shuttingDown = false;
    int _walkDepth = 0;

    int _screenWidth = 540;
    int _screenHeight = 960;

    std::map<std::string, SceneManager::Builder, std::less<>> _builders;
    std::vector<PendingLoad> _loads;
    std::vector<PendingUnload> _unloads;
    int _loadFrames = 2;
    int _nextListenerId = 1;
    std::vector<std::pair<int, std::function<void(Scene&, LoadSceneMode)>>> _loadedListeners;
    std::vector<std::pair<int, std::function<void(Scene&)>>> _unloadedListeners;
    std::vector<std::pair<int, std::function<void(Scene&, Scene&)>>> _activeChangedListeners;

    SystemRegistry _systems;
};

} // namespace Engine
