/*
 * Prepares a run of the level runner before the game starts: it seeds the random generator, picks
 * the data folder and wraps the content of the main scene. The wrapper runs later, when that scene
 * is built; it finds the GameContext there and waits for its Initialized event before attaching
 * the controller. Install therefore only registers work, and must come before the main scene is
 * built.
 */
#include "game/devtools/runner/LevelRunner.h"

#include "engine/app/AppOptions.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/devtools/runner/LevelRunnerController.h"
#include "game/devtools/runner/RunnerOptions.h"
#include "game/shell/context/GameContext.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Game::Runner {

namespace {

std::filesystem::path& OwnFolder() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveOwnFolder() {
    // The error code overload keeps a failed deletion from throwing; the result is deliberately
    // dropped.
    std::error_code ignored;
    if (!OwnFolder().empty()) std::filesystem::remove_all(OwnFolder(), ignored);
}

std::filesystem::path MakeFreshFolder() {
    // mkdtemp replaces the X characters in place and creates the directory, so after the call the
    // string holds the real path that is returned.
    std::string pattern = (std::filesystem::temp_directory_path() / "critterhold-run-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("the runner cannot make its data folder under " + pattern);
    return pattern;
}

} // namespace

std::vector<Engine::Option> LevelRunner::CommandLineOptions() { return RunnerOptions::CommandLineOptions(); }

bool LevelRunner::IsRequested(const Engine::AppOptions& options) { return RunnerOptions::IsRequested(options); }

const std::filesystem::path& LevelRunner::OwnDataFolder() { return OwnFolder(); }

void LevelRunner::Install(const Engine::AppOptions& options, GameStartup::SceneContent mainContent) {
    Install(options, std::move(mainContent), std::cout);
}

void LevelRunner::Install(const Engine::AppOptions& options, GameStartup::SceneContent mainContent, std::ostream& out) {
    const RunnerOptions runner = RunnerOptions::From(options);
    const bool requested = RunnerOptions::IsRequested(options);
    // A seed on the command line takes effect even when no runner is requested and the function
    // returns on the next line.
    if (runner.HasSeed || requested) Engine::Random::InitState(runner.Seed);
    if (!requested) return;
    // Headless, no one looks at the frames the runner plays: gather and draw none (a screenshot
    // still draws its frame).
    if (options.Headless) Engine::RenderSystem::Current().SetFramesUnwatched(true);
    if (!options.Has("--data-dir")) {
        // Every run without a named folder starts from a clean profile.
        static const bool removedAtExit = std::atexit(&RemoveOwnFolder) == 0;
        (void)removedAtExit;
        // A repeated Install in one process drops the folder of the earlier run first; on the
        // first call the path is empty and nothing is removed.
        RemoveOwnFolder();
        OwnFolder() = MakeFreshFolder();
        Engine::PlayerPrefs::SetDataDirectory(OwnFolder());
    }
    // The lambda outlives this call, so it owns the content, copies the options and holds the
    // stream by pointer.
    std::ostream* lines = &out;
    GameStartup::SetMainSceneContent([content = std::move(mainContent), runner, lines](Engine::Scene& scene) {
        // The wrapped content goes first because the search below needs the objects it creates.
        if (content) content(scene);
        // The scene is still being built: its objects are not findable through the loaded scenes yet.
        GameContext* context = nullptr;
        for (Engine::GameObject* root : scene.GetRootGameObjects()) {
            if ((context = root->GetComponentInChildren<GameContext>(true))) break;
        }
        if (!context) {
            Engine::Log::Error("[LevelRunner] \"Main\" holds no GameContext: nothing to play");
            return;
        }
        // Initialized fires later, so the listener keeps a handle and attaches nothing if the
        // context no longer exists by then.
        Engine::Handle<GameContext> handle(context);
        context->Initialized.AddListener([handle, runner, lines] {
            if (GameContext* initialised = handle.Get()) LevelRunnerController::Attach(*initialised, runner, *lines);
        });
    });
}

} // namespace Game::Runner
