// The sounds of the whole game, headless: the level runner's bot plays levels on the null mixer,
// which records every clip that starts; a UI script switches sound off in the settings popup.
#include "engine/app/AppOptions.h"
#include "engine/app/AppRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SystemRegistry.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/main/MainScene.h"
#include "game/devtools/runner/LevelRunner.h"
#include "game/devtools/uiscript/UiScript.h"
#include "game/devtools/uiscript/UiScriptRunner.h"
#include "game/shell/startup/App.h"
#include "game/shell/startup/GameStartup.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What a run played, in order: clip names ("sounds/CollectGem_2", "BulletHit"), the marker
// "|level" after each level's result line and "|marker" where the log showed the marked text.
struct SoundRun {
    int ExitCode = -1;
    std::vector<std::string> Lines;
    std::vector<std::string> Sounds;
    std::vector<std::string> Errors;
};

SoundRun PlayGame(std::vector<std::string> arguments, const std::string& marker = "") {
    Game::App::ResetForTests();
    Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
    const auto data = std::filesystem::temp_directory_path() / ("critterhold_sound_run_" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    arguments.insert(arguments.begin(), {"--headless", "--data-dir", data.string()});
    if (std::find(arguments.begin(), arguments.end(), "--frames") == arguments.end())
        arguments.insert(arguments.end(), {"--frames", "30000"});
    SoundRun run;
    std::ostringstream out;
    size_t linesSeen = 0;
    bool marked = false;
    const int sink = Engine::Log::AddSink([&](Engine::LogType, const std::string& message) {
        if (!marker.empty() && message.find(marker) != std::string::npos) marked = true;
    });
    Engine::LogCapture quiet; // keeps the run's log off the test's output
    Engine::AppRunner app(arguments);
    app.AddOptions(Game::GameStartup::CommandLineOptions());
    app.AddOptions(Game::Runner::LevelRunner::CommandLineOptions());
    app.AddOptions(Game::UiScriptRunner::CommandLineOptions());
    app.AddBootStep("start-up", [&](Engine::Runtime& runtime, const Engine::AppOptions& options) {
        Engine::PlayerPrefs::SetDataDirectory(data);
        Game::GameStartup::SetMainSceneContent(&Game::MainScene::Build); // the runner wraps it when it is on
        Game::Runner::LevelRunner::Install(options, &Game::MainScene::Build, out);
        Game::GameStartup::Boot(runtime, options);
        // At the end of every frame: what the mixer started, then the levels that ended.
        Engine::SystemRegistry::Current().Register(Engine::FramePhase::FrameEnd, "sound record", [&] {
            Engine::NullAudioMixer* mixer = Engine::AudioSystem::Current().Null();
            if (marked) {
                run.Sounds.push_back("|marker");
                marked = false;
            }
            for (const auto& record : mixer->Played()) run.Sounds.push_back(record.Clip);
            mixer->ClearRecords();
            const std::string text = out.str();
            const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
            for (; linesSeen < lines; ++linesSeen) run.Sounds.push_back("|level");
        });
    });
    app.AddBootStep("ui-script", [](Engine::Runtime&, const Engine::AppOptions& options) {
        if (auto file = options.Value(Game::UiScriptRunner::Option)) Game::UiScriptRunner::Play(Game::UiScript::Load(*file));
    });
    run.ExitCode = app.Run();
    run.Errors = quiet.Messages(Engine::LogType::Error);
    Engine::Log::RemoveSink(sink);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) run.Lines.push_back(line);
    Engine::PlayerPrefs::SetDataDirectory({});
    Game::App::ResetForTests();
    std::filesystem::remove_all(data);
    return run;
}

// "sounds/CollectGem_2" -> "CollectGem"; other clips keep their names.
std::string Id(std::string clip) {
    if (clip.rfind("sounds/", 0) == 0) clip = clip.substr(7);
    if (const size_t cut = clip.rfind('_'); cut != std::string::npos && cut + 1 < clip.size() && std::isdigit(static_cast<unsigned char>(clip[cut + 1])))
        clip = clip.substr(0, cut);
    return clip;
}

// The position of the first entry equal to `id` at or after `from`, else -1.
int Find(const std::vector<std::string>& ids, const std::string& id, int from = 0) {
    for (int i = from; i < static_cast<int>(ids.size()); ++i)
        if (ids[i] == id) return i;
    return -1;
}

TEST(SoundRun, TheFirstLevelSoundsItsEventsInOrder) {
    const SoundRun run = PlayGame({"--levels", "3", "--seed", "1", "--input", "bot"});
    ASSERT_EQ(run.ExitCode, 0);
    ASSERT_EQ(run.Lines.size(), 4u) << ::testing::PrintToString(run.Lines);
    ASSERT_NE(run.Lines[0].find("outcome=win"), std::string::npos) << run.Lines[0];
    std::vector<std::string> level, gems; // the first level's sounds by id, and its gem clips
    std::string shown;
    for (const std::string& clip : run.Sounds) {
        if (clip == "|level") break;
        level.push_back(Id(clip));
        if (Id(clip) == "CollectGem") gems.push_back(clip);
        if (Id(clip) != "BulletHit") shown += Id(clip) + " ";
    }
    SCOPED_TRACE(shown);
    // On the road the gate's monster and the gems, then the battle's hits, then the win popup's
    // jingle, and after it the count-up's ticks and the claimed gems.
    const int win = Find(level, "LevelCompleted");
    ASSERT_GE(win, 0);
    const int hit = Find(level, "BulletHit");
    ASSERT_GE(hit, 0);
    EXPECT_LT(hit, win);
    for (const char* road : {"MonsterCollected", "CollectGem"}) {
        SCOPED_TRACE(road);
        const int first = Find(level, road);
        ASSERT_GE(first, 0);
        EXPECT_LT(first, hit);
        EXPECT_EQ(Find(level, road, hit), -1) << "after the battle began";
    }
    EXPECT_GT(Find(level, "GemsCounter", win), win);
    EXPECT_GT(Find(level, "GemsClaim", win), win);
    EXPECT_EQ(std::count(level.begin(), level.end(), "LevelCompleted"), 1);
    // The three gem pings take turns.
    ASSERT_GE(gems.size(), 4u);
    for (size_t i = 0; i < gems.size(); ++i) EXPECT_EQ(gems[i], "sounds/CollectGem_" + std::to_string(i % 3 + 1)) << i;
    // Every level's win sounds once.
    EXPECT_EQ(std::count(run.Sounds.begin(), run.Sounds.end(), "sounds/LevelCompleted"), 3);
}

// The settings popup's switch turns sound off before the first run: from the tap that starts the
// run on, the game plays none of its sounds; the same script without the switch gives sounds in
// the same frames.
TEST(SoundRun, AfterTheSettingsTurnSoundOffNothingOfTheGamesSoundsPlays) {
    const std::string scripts = std::string(CRITTERHOLD_SOURCE_DIR) + "/tests/game/ui/sound/run/scripts/";
    auto after = [&](const char* script) {
        const SoundRun run = PlayGame({"--frames", "1500", "--ui-script", scripts + script}, "tap TapZone");
        EXPECT_EQ(run.ExitCode, 0) << script << ::testing::PrintToString(run.Errors);
        std::vector<std::string> played;
        const auto marker = std::find(run.Sounds.begin(), run.Sounds.end(), "|marker");
        EXPECT_NE(marker, run.Sounds.end()) << script;
        for (auto it = marker; it != run.Sounds.end(); ++it)
            if (it->rfind("sounds/", 0) == 0) played.push_back(*it);
        return played;
    };
    EXPECT_FALSE(after("settings_then_run.uiscript").empty());
    EXPECT_EQ(after("sound_off_then_run.uiscript"), std::vector<std::string>{});
}

} // namespace
