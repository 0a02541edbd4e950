#include "engine/app/AppOptions.h"
#include "engine/app/AppRunner.h"
#include "engine/app/ClockOffset.h"
#include "engine/core/Log.h"
#include "engine/native/DeviceLanguage.h"
#include "engine/native/NativeBridge.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/window/WindowedRun.h"
#include "game/content/main/MainScene.h"
#include "game/devtools/gallery/Gallery.h"
#include "game/devtools/runner/LevelRunner.h"
#include "game/devtools/uiscript/UiScript.h"
#include "game/devtools/uiscript/UiScriptRunner.h"
#include "game/monetization/liveads/DormantAdModules.h"
#include "game/shell/startup/GameStartup.h"
#include "platform/publisher/analytics/AnalyticsLog.h"
#include "platform/review/ReviewClient.h"

// The game executable. `critterhold --headless --frames N [--dt S] [--editor]` runs N frames
// on the manual clock; the window, the game's bootstrap and their options plug into the runner,
// whose one option table refuses anything else (`critterhold --help` lists it).
// `--gallery NAME` shows a developer's gallery in place of the game; `--levels N --input MODE`
// plays levels unattended and prints one line per level (the level runner); `--ui-script FILE`
// plays a UI test script over the game or a gallery.
int main(int argc, char** argv) {
    Engine::AppRunner app(argc, argv);
    // The executable shows what its stand-in devices do (a vibration it would play).
    Engine::Log::SetDebugEnabled(true);
    // The wall clock the game reads, moved for the whole run when asked (--clock-offset SECONDS),
    // before anything reads it.
    app.AddOptions(Engine::ClockOffset::CommandLineOptions());
    app.AddBootStep("clock", [](Engine::Runtime&, const Engine::AppOptions& options) { Engine::ClockOffset::Apply(options); });
    // Where the player's state and the content live (the game's --data-dir and --content-dir);
    // both default to the environment and the standard places when the options are absent.
    app.AddBootStep("folders", [](Engine::Runtime&, const Engine::AppOptions& options) {
        if (auto dir = options.Value("--data-dir")) Engine::PlayerPrefs::SetDataDirectory(*dir);
        if (auto dir = options.Value("--content-dir")) Engine::Resources::SetContentDirectory(*dir);
    });
    // The game: its options, the preloader scene, then "SDK" and "Main", where the composition
    // root lives; or, with --gallery, a developer's gallery in its place.
    Game::GameStartup::SetMainSceneContent(&Game::MainScene::Build);
    app.AddOptions(Game::GameStartup::CommandLineOptions());
    app.AddOptions(Game::Gallery::CommandLineOptions());
    // The phone's system language, which the game's texts follow (--language en|ja|ko).
    app.AddOptions(Engine::DeviceLanguage::CommandLineOptions());
    // The phone's network (--offline: none) and how the store's review client answers (--review-outcome).
    app.AddOptions(Engine::NativeBridge::CommandLineOptions());
    app.AddOptions(Review::ReviewClient::CommandLineOptions());
    app.AddOptions(Game::Runner::LevelRunner::CommandLineOptions());
    // Where the simulated reporting services record what they would send (--analytics-log FILE).
    app.AddOptions(Zentrio::AnalyticsLog::CommandLineOptions());
    // Ad modules the game leaves out, bound to see them run (--dormant LiveAds,AudioAds).
    app.AddOptions(Game::DormantAdModules::CommandLineOptions());
    // A run the level runner plays is a replay in the window too: frames of --dt, not of the wall clock.
    app.UseFrameClockInWindowWhen(&Game::Runner::LevelRunner::IsRequested);
    app.AddBootStep("start-up", [](Engine::Runtime& runtime, const Engine::AppOptions& options) {
        if (auto gallery = options.Value(Game::Gallery::Option)) {
            Game::Gallery::Build(*gallery);
            return;
        }
        Game::Runner::LevelRunner::Install(options, &Game::MainScene::Build);
        Game::GameStartup::Boot(runtime, options);
    });
    // A UI test script played over the game (--ui-script FILE); a malformed one stops the start.
    app.AddOptions(Game::UiScriptRunner::CommandLineOptions());
    app.AddBootStep("ui-script", [](Engine::Runtime&, const Engine::AppOptions& options) {
        if (auto file = options.Value(Game::UiScriptRunner::Option)) Game::UiScriptRunner::Play(Game::UiScript::Load(*file));
    });
    // The window: drawn with OpenGL; --screenshot FILE --frames N writes what it shows after N frames.
    Engine::AddWindowedLoop(app);
    return app.Run();
}
