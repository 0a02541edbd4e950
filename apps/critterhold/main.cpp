#include "engine/app/AppOptions.h"
#include "engine/app/AppRunner.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/window/WindowedRun.h"
#include "game/content/main/MainScene.h"
#include "game/devtools/gallery/Gallery.h"
#include "game/shell/startup/GameStartup.h"

// The game executable. `critterhold --headless --frames N [--dt S] [--editor]` runs N frames
// on the manual clock; the window, the game's bootstrap and their options plug into the runner.
// `--gallery monsters` shows a developer's gallery in place of the game.
int main(int argc, char** argv) {
    Engine::AppOptions options = Engine::AppOptions::Parse(argc, argv);
    const std::optional<std::string> gallery = options.Value(Game::Gallery::Option);
    Engine::AppRunner app(std::move(options));
    // Where the player's state and the content live; both default to the environment and the
    // standard places when the options are absent.
    app.AddBootStep("folders", [](Engine::Runtime&, const Engine::AppOptions& options) {
        if (auto dir = options.Value("--data-dir")) Engine::PlayerPrefs::SetDataDirectory(*dir);
        if (auto dir = options.Value("--content-dir")) Engine::Resources::SetContentDirectory(*dir);
    });
    if (gallery) {
        Game::Gallery::AddTo(app, *gallery);
    } else {
        // The game: the preloader scene, then "SDK" and "Main", where the composition root lives.
        Game::GameStartup::SetMainSceneContent(&Game::MainScene::Build);
        Game::GameStartup::AddTo(app);
    }
    // The window: drawn with OpenGL; --screenshot FILE --frames N writes what it shows after N frames.
    app.SetWindowedLoop([](Engine::Runtime& runtime, const Engine::AppOptions& options) {
        return Engine::RunWindowed(runtime, options);
    });
    return app.Run();
}
