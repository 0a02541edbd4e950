/*
 * Supplies the scene component that runs the wrapper routines and tracks which thread counts as
 * the main one. Instance installs a runner when none is alive; Awake records the runner's thread,
 * which SynchronizationContext then hands out together with the engine's post queue.
 */
#include "framework/async/AwaiterCoroutineer.h"

#include "engine/routines/Scheduler.h"
#include "engine/scene/GameObject.h"

#include <atomic>

namespace Corvane::Async {

namespace {
// Captured while the process starts, on its first thread; the runner captures again when it wakes.
std::atomic<std::thread::id> g_mainThread{std::this_thread::get_id()};
} // namespace

void MainThreadContext::Post(std::function<void()> callback) const { Engine::MainThread::Post(std::move(callback)); }

MainThreadContext AwaiterCoroutineer::SynchronizationContext() { return MainThreadContext{g_mainThread.load()}; }

AwaiterCoroutineer& AwaiterCoroutineer::Instance() {
    Install();
    return *_instance.Get();
}

void AwaiterCoroutineer::Install() {
    if (_instance.IsAlive()) return;
    Engine::GameObject* object = Engine::GameObject::Create("AwaiterCoroutineer");
    _instance = Engine::Handle<AwaiterCoroutineer>(object->AddComponent<AwaiterCoroutineer>());
}

void AwaiterCoroutineer::Awake() {
    // The next line dereferences the handle, so it must be set here even if Install has not stored
    // it yet.
    if (!_instance.IsAlive()) _instance = Engine::Handle<AwaiterCoroutineer>(this);
    Engine::Object::DontDestroyOnLoad(&_instance->GetGameObject());
    g_mainThread.store(std::this_thread::get_id());
}

} // namespace Corvane::Async
