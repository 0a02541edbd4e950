/*
 * Takes the app from its first scene into the game as one coroutine, Run, which Start launches and
 * _routine keeps. Run loads the scenes through LoadScene, then waits twice on the state that other
 * code moves through the static setters. Setters and queries find the component through the shared
 * _instance handle, so callers need no pointer to it. The bar moves through SetProgress and the
 * fade through SetAlpha. An exception on the way ends in Fail, except a cancellation, which ends
 * the routine quietly.
 */
#include "game/shell/startup/Preloader.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/routines/Waits.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "framework/animation/Tweener.h"
#include "game/shell/startup/App.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>

namespace Game {

namespace {

// Gives the plain fraction with two decimals, not a value out of a hundred: 0.8 becomes "0.80".
std::string Percent(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

} // namespace

// The array order is the load order. The two ranges meet at 0.25 so the bar does not jump between
// scenes, and the second stops at 0.8 to leave the last fifth for the fill after the consent wait.
Preloader::Preloader()
    : _sceneData{SceneData("SDK", true, 0.0f, 0.25f), SceneData("Main", false, 0.25f, 0.8f)} {}

// Copies the view handles and the scene table. State, progress, routine and listener id keep their
// defaults, so a copy does not share the running routine or remove the other's listener.
Preloader::Preloader(const Preloader& other)
    : Behaviour(other), _progressBar(other._progressBar), _canvasGroup(other._canvasGroup),
      _sceneData(other._sceneData) {}

void Preloader::SetReadyState() {
    // Ready only follows Loading: a late consent report never takes a completed preloader back.
    if (Preloader* preloader = _instance.Get(); preloader && preloader->_state == PreloaderState::Loading)
        preloader->_state = PreloaderState::Ready;
}

// Has no check of the current state: called during Loading it skips Ready, and IsReady then holds
// as well, so both waits in Run pass.
void Preloader::SetCompletedState() {
    if (Preloader* preloader = _instance.Get()) preloader->_state = PreloaderState::Completed;
}

bool Preloader::IsReady() {
    Preloader* preloader = _instance.Get();
    // Counting a missing preloader as ready also lets the wait in Run end when the component is
    // destroyed; the test of self after it then leaves the routine.
    return !preloader || preloader->_state != PreloaderState::Loading;
}

bool Preloader::IsCompleted() {
    Preloader* preloader = _instance.Get();
    return !preloader || preloader->_state == PreloaderState::Completed;
}

void Preloader::SetView(Engine::Slider* progressBar, Engine::CanvasGroup* canvasGroup) {
    _progressBar = progressBar;
    _canvasGroup = canvasGroup;
}

void Preloader::SetProgress(float value) {
    // Stored even without a bar, because Run reads it back as the starting point of the final
    // fill.
    _progress = value;
    if (Engine::Slider* bar = _progressBar.Get()) bar->SetValue(value);
}

void Preloader::SetAlpha(float alpha) {
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) group->Alpha = alpha;
}

void Preloader::Start() {
    // Set before Run is called: its waits ask the static queries, which would report ready and
    // completed while no instance is known.
    _instance = this;
    _sceneLoadedListener = Engine::SceneManager::AddSceneLoaded([](Engine::Scene& scene, Engine::LoadSceneMode) {
        Engine::Log::Info("Preloader: scene \"" + scene.Name() + "\" activated");
    });
    // The routine gets a handle, not this, so that after each suspension it can tell whether the
    // component still exists.
    Engine::Handle<Preloader> self(this);
    _routine = Run(self);
}

void Preloader::OnDestroy() {
    // An id of 0 means no listener was added, as when the component is destroyed before Start.
    if (_sceneLoadedListener) Engine::SceneManager::RemoveSceneLoaded(_sceneLoadedListener);
    _sceneLoadedListener = 0;
}

void Preloader::Fail(const std::string& reason) {
    Engine::Log::Error("Preloader: the start-up failed: " + reason);
    Engine::Application::Quit();
}

// The component can be destroyed at any co_await, so self is tested after each one before a member
// is used again.
Engine::Task<> Preloader::Run(Engine::Handle<Preloader> self) {
    try {
        self->_state = PreloaderState::Loading;
        // Taken before the additive loads, so a later change of the active scene cannot make the
        // final unload hit another scene.
        Engine::Scene* ownScene = &Engine::SceneManager::GetActiveScene();
        self->SetProgress(0.0f);
        // Runs inside the try block, so an exception from the flags is logged and quits the app
        // like a failed load.
        App::ValidateFlags();

        // Tasks are named before they are awaited: g++ 12 destroys the temporaries of a co_await
        // expression twice (arguments holding shared state lose a reference).
        for (int i = 0; i < static_cast<int>(self->_sceneData.size()); ++i) {
            Engine::Task<> load = LoadScene(self, i);
            co_await load;
            if (!self) co_return;
        }

        if (!IsReady()) Engine::Log::Info("Preloader: waiting for the consent module");
        co_await Engine::WaitUntil([] { return IsReady(); });
        if (!self) co_return;
        Engine::Log::Info("Preloader: ready");
        // The fill starts where the loads left the bar, normally 0.8: a ratio of 0.5 then gives
        // 0.8 + 0.5 * 0.2 = 0.9. The clamp keeps the bar between that start and 1.
        const float start = self->_progress;
        Corvane::Animation::Tweener::FloatAction fillBar = [self, start](float ratio) {
            Preloader* preloader = self.Get();
            // A plain return would let the tween run on without a target; the exception leaves it
            // and is caught quietly at the end of Run.
            if (!preloader) throw Engine::OperationCanceledException();
            preloader->SetProgress(start + std::clamp(ratio, 0.0f, 1.0f) * (1.0f - start));
        };
        Engine::Task<> fill = Corvane::Animation::Tweener::TweenAsync(FinishProgressTime, std::move(fillBar));
        co_await fill;
        if (!self) co_return;

        if (!IsCompleted()) Engine::Log::Info("Preloader: waiting for the first level to load");
        co_await Engine::WaitUntil([] { return IsCompleted(); });
        if (!self) co_return;
        Engine::Log::Info("Preloader: loading complete");
        Corvane::Animation::Tweener::FloatAction fadeOut = [self](float ratio) {
            Preloader* preloader = self.Get();
            if (!preloader) throw Engine::OperationCanceledException();
            preloader->SetAlpha(1.0f - ratio);
        };
        Engine::Task<> fade = Corvane::Animation::Tweener::TweenAsync(PreloaderFadeTime, std::move(fadeOut));
        co_await fade;
        if (!self) co_return;

        // Completed fires once, for this scene's own unload.
        auto listener = std::make_shared<int>(0);
        *listener = Engine::SceneManager::AddSceneUnloaded([ownScene, listener](Engine::Scene& scene) {
            // The event reports other scenes too, so those are passed over. The id sits in a
            // shared int because the lambda is built before AddSceneUnloaded returns it. No self
            // is captured, since the component goes away with this scene.
            if (&scene != ownScene) return;
            // Removed before Completed fires, so an unload started by one of its subscribers does
            // not come back here.
            Engine::SceneManager::RemoveSceneUnloaded(*listener);
            Engine::Log::Info("Preloader: scene \"" + scene.Name() + "\" unloaded");
            Completed.Invoke();
        });
        // When the unload is refused, the listener would wait for an event that is not coming, so
        // it is removed before the exception goes to Fail.
        if (!Engine::SceneManager::UnloadSceneAsync(*ownScene)) {
            Engine::SceneManager::RemoveSceneUnloaded(*listener);
            throw std::runtime_error("the preloader scene \"" + ownScene->Name() + "\" cannot be unloaded");
        }
    } catch (const Engine::OperationCanceledException&) {
        // The preloader was destroyed while it ran: nothing is left to do.
    } catch (const std::exception& e) {
        Fail(e.what());
    } catch (...) {
        Fail("unknown exception");
    }
}

// Maps the operation's own progress onto the scene's part of the bar once per frame, and throws if
// the load cannot start or the preloader is gone.
Engine::Task<> Preloader::LoadScene(Engine::Handle<Preloader> self, int index) {
    const SceneData& data = self->_sceneData[static_cast<size_t>(index)];
    // The entry lives inside the component, which may be destroyed during a wait, so its values
    // are copied to locals first.
    const std::string name = data.SceneName;
    const float start = data.ProgressRange.Min;
    const float end = data.ProgressRange.Max;
    const bool allowActivation = data.AllowActivation;

    Engine::Log::Info("Preloader: loading scene \"" + name + "\"");
    std::shared_ptr<Engine::AsyncOperation> operation =
        Engine::SceneManager::LoadSceneAsync(name, Engine::LoadSceneMode::Additive);
    if (!operation) throw std::runtime_error("the scene \"" + name + "\" cannot be loaded");
    // With activation held back, the operation stops short of done. That is why the loop below
    // also accepts MaxProgress as loaded; testing IsDone alone would wait forever for "Main".
    operation->SetAllowSceneActivation(allowActivation);
    for (;;) {
        Preloader* preloader = self.Get();
        if (!preloader) throw Engine::OperationCanceledException();
        if (operation->IsDone() || operation->Progress() >= MaxProgress) {
            preloader->SetProgress(end);
            // Follows the bar update, so the bar stands at the range's end before activation is
            // allowed. The routine returns without waiting for that activation, so the scene may
            // still be coming up when Run goes on.
            operation->SetAllowSceneActivation(true);
            if (operation->IsDone())
                Engine::Log::Info("Preloader: scene \"" + name + "\" loaded; progress " + Percent(end));
            else
                Engine::Log::Info("Preloader: scene \"" + name + "\" loaded to " + Percent(operation->Progress()) +
                                  "; activation allowed; progress " + Percent(end));
            co_return;
        }
        // For "Main", an operation at 0.4 gives 0.25 + 0.4 * 0.55 = 0.47.
        preloader->SetProgress(start + operation->Progress() * (end - start));
        co_await Engine::NextFrame();
    }
}

} // namespace Game
