#pragma once

#include "engine/app/OptionTable.h"

#include <functional>
#include <vector>

namespace Engine {
struct AppOptions;
class AppRunner;
class Runtime;
class Scene;
} // namespace Engine

namespace Game {

// The game's scenes and its start into them: the preloader scene, which the app opens first,
// the start-up scene "SDK" (the publisher kit's objects and the consent wait) and the game scene
// "Main". The game runs as Production (the preloader settles the build flags).
class GameStartup {
public:
    static constexpr const char* PreloaderSceneName = "Preloader";
    static constexpr const char* SdkSceneName = "SDK";
    static constexpr const char* MainSceneName = "Main";

    using SceneContent = std::function<void(Engine::Scene&)>;
    // What "Main" holds. By default a StartupContext; the composition root puts itself here.
    static void SetMainSceneContent(SceneContent content);

    // Registers the three scenes with the current runtime.
    static void RegisterScenes();
    // Registers the scenes and opens the preloader scene.
    static void Boot(Engine::Runtime& runtime, const Engine::AppOptions& options);
    // The game's command-line options: --data-dir DIR, --content-dir DIR and those of the
    // publisher kit (--consent-delay S). A later option of the game is one more row here.
    static std::vector<Engine::Option> CommandLineOptions();
    // Adds the game's options to the app's table and Boot to its boot steps.
    static void AddTo(Engine::AppRunner& app);

private:
    static void BuildPreloaderScene(Engine::Scene& scene);
    static void BuildSdkScene(Engine::Scene& scene);
    static void BuildMainScene(Engine::Scene& scene);
};

} // namespace Game
