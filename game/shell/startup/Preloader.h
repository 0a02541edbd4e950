#pragma once

#include "engine/routines/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/datatypes/FloatRange.h"
#include "framework/events/Signal.h"

#include <array>
#include <string>

namespace Engine {
class CanvasGroup;
class Scene;
class Slider;
} // namespace Engine

namespace Game {

// The component of the preloader scene that starts the app. On its first frame it loads the
// start-up scene "SDK" and then the game scene "Main", additively, one after the other, behind a
// progress bar ("Main" is held at 0.9 until the bar has reached its range's end); waits until
// the start-up scene marks it ready (the publisher kit's consent); fills the bar to 1; waits
// until the game reports that the first level is loading (SetCompletedState); fades out; unloads
// its own scene and then fires Completed once.
//
// An exception in that routine (a scene that cannot be loaded) is logged as an error and quits
// the app, so the run ends with a failing exit status instead of hanging on the preloader.
class Preloader : public Engine::Behaviour<Preloader> {
public:
    enum class PreloaderState { Loading = 0, Ready = 1, Completed = 2 };

    struct SceneData {
        SceneData(std::string sceneName, bool allowActivation, float minProgress, float maxProgress)
            : SceneName(std::move(sceneName)), AllowActivation(allowActivation),
              ProgressRange(minProgress, maxProgress) {}
        const std::string SceneName;
        const bool AllowActivation;
        const Corvane::DataTypes::FloatRange ProgressRange;
    };

    static constexpr float MaxProgress = 0.9f;
    static constexpr float FinishProgressTime = 0.25f;
    static constexpr float PreloaderFadeTime = 0.5f;

    // Fired once, when the preloader's own scene has been unloaded.
    static inline Corvane::Signals::Signal<> Completed;

    // Without a running preloader these do nothing.
    static void SetReadyState();
    static void SetCompletedState();
    // True without a running preloader, and from the moment it became ready (also once completed).
    static bool IsReady();
    // True without a running preloader, or once it was told that loading is complete.
    static bool IsCompleted();
    // The running preloader, or null.
    static Preloader* Instance() { return _instance.Get(); }

    Preloader();
    Preloader(const Preloader& other);

    PreloaderState State() const { return _state; }
    // The bar's value, 0..1.
    float Progress() const { return _progress; }
    const std::array<SceneData, 2>& Scenes() const { return _sceneData; }

    // The editor-set view: the bar and the group faded out at the end (either may be absent).
    void SetView(Engine::Slider* progressBar, Engine::CanvasGroup* canvasGroup);

    void Start() override;
    void OnDestroy() override;

private:
    static Engine::Task<> Run(Engine::Handle<Preloader> self);
    static Engine::Task<> LoadScene(Engine::Handle<Preloader> self, int index);
    static void Fail(const std::string& reason);
    void SetProgress(float value);
    void SetAlpha(float alpha);

    static inline Engine::Handle<Preloader> _instance;

    PreloaderState _state = PreloaderState::Loading;
    float _progress = 0.0f;
    Engine::Handle<Engine::Slider> _progressBar;
    Engine::Handle<Engine::CanvasGroup> _canvasGroup;
    const std::array<SceneData, 2> _sceneData;
    Engine::Task<> _routine;
    int _sceneLoadedListener = 0;
};

} // namespace Game
