/*
 * Gives code without a component of its own a place to run routines. A start-up hook calls
 * Initialize, which creates a persistent root object; Start and Stop then forward to that root.
 * Append builds a combined routine without starting it, and Wait uses Append to complete a task
 * once the routine has ended.
 */
#include "game/shell/utils/CoroutineExtensions.h"

#include "engine/app/StartupHooks.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Game::Utils::Coroutines {

Engine::Handle<CoroutineExtensions::MonoCoroutineRoot> CoroutineExtensions::_root;

namespace {

// Registered when this file is linked in: every run creates its root at its first frame.
const int StartupHookId = Engine::StartupHooks::Add("CoroutineExtensions.Initialize", [] { CoroutineExtensions::Initialize(); });

// Both routines are taken by value so that they live in the coroutine's own frame; references
// could dangle while it is suspended.
Engine::Routine Sequence(Engine::Routine first, Engine::Routine second) {
    co_await std::move(first);
    co_await std::move(second);
}

Engine::Routine ThenCall(Engine::Routine routine, std::function<void()> action) {
    co_await std::move(routine);
    if (action) action();
}

} // namespace

void CoroutineExtensions::Initialize() {
    (void)StartupHookId;
    // Makes repeated calls harmless: a root that still exists is kept, along with its running
    // routines.
    if (_root) return;
    Engine::GameObject* object = Engine::GameObject::Create(RootName);
    Engine::Object::DontDestroyOnLoad(object);
    _root = Engine::Handle<MonoCoroutineRoot>(object->AddComponent<MonoCoroutineRoot>());
}

CoroutineExtensions::MonoCoroutineRoot* CoroutineExtensions::Root() { return _root.Get(); }

Engine::RoutineHandle CoroutineExtensions::Start(Engine::Routine routine) {
    MonoCoroutineRoot* root = _root.Get();
    // Without a root the routine is dropped and the caller gets an empty handle.
    if (!root) {
        Engine::Log::Error("CoroutineExtensions: no \"" + std::string(RootName) + "\" to run a routine on.");
        return {};
    }
    return root->StartCoroutine(std::move(routine));
}

void CoroutineExtensions::Stop(const Engine::RoutineHandle& handle) {
    if (MonoCoroutineRoot* root = _root.Get()) root->StopCoroutine(handle);
}

Engine::Routine CoroutineExtensions::Append(Engine::Routine routine, Engine::Routine next) {
    return Sequence(std::move(routine), std::move(next));
}

Engine::Routine CoroutineExtensions::Append(Engine::Routine routine, std::function<void()> action) {
    return ThenCall(std::move(routine), std::move(action));
}

Engine::Task<> CoroutineExtensions::Wait(Engine::Routine routine) {
    Engine::TaskCompletionSource<> source;
    // The lambda keeps its own copy of the source, because the local one is gone once Wait
    // returns. If Start finds no root, the action never runs and the task stays incomplete.
    Start(Append(std::move(routine), std::function<void()>([source]() mutable { source.TrySetResult(); })));
    return source.GetTask();
}

} // namespace Game::Utils::Coroutines
