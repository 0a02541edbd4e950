// The game's own executable in a window (a real GL context; scripts/test runs these under Xvfb),
// played by the level runner or driven by a UI script: the moments of a level found by colour in
// the pictures, a revive's video on the placeholder panel, and the settings switches kept across
// a restart. A run the runner plays is a replay in the window too (frames of 1/60 s), so the
// pictures do not depend on how fast the machine draws.
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Scripts() { return std::string(CRITTERHOLD_SOURCE_DIR) + "/tests/game/scripts/"; }

// A folder of its own per test: the data folder, the pictures and the log go there.
struct Folder {
    fs::path Path;
    explicit Folder(const std::string& name) {
        Path = fs::temp_directory_path() / ("critterhold_window_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(Path);
        fs::create_directories(Path / "data");
    }
    ~Folder() { fs::remove_all(Path); }
};

struct WindowRun {
    int ExitCode = -1;
    std::string Log;
    bool Logged(const std::string& text) const { return Log.find(text) != std::string::npos; }
};

// Runs the executable in the folder (the script's pictures land there) with its data folder.
WindowRun Play(const Folder& folder, const std::string& arguments, const std::string& logName = "log.txt") {
    const fs::path log = folder.Path / logName;
    const std::string command = "cd '" + folder.Path.string() + "' && '" + CRITTERHOLD_EXECUTABLE + "' --hidden --width 540 --height 960" +
                                " --data-dir data " + arguments + " > '" + log.string() + "' 2>&1";
    WindowRun run;
    run.ExitCode = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    run.Log = text.str();
    return run;
}

// A picture and shares of its pixels by kind, in fractions of the picture (0,0 top left).
struct Picture {
    std::shared_ptr<Engine::Texture2D> Texture;

    explicit Picture(const fs::path& path) : Texture(Engine::Texture2D::Load(path.string())) {}
    explicit operator bool() const { return Texture != nullptr; }

    Engine::Color At(float fx, float fy) const {
        const int x = std::clamp(static_cast<int>(fx * Texture->Width()), 0, Texture->Width() - 1);
        const int y = std::clamp(static_cast<int>(fy * Texture->Height()), 0, Texture->Height() - 1);
        return Texture->GetPixel(x, y);
    }
    float Share(float x0, float y0, float x1, float y1, const std::function<bool(const Engine::Color&)>& kind) const {
        int hits = 0, all = 0;
        for (int y = static_cast<int>(y0 * Texture->Height()); y < static_cast<int>(y1 * Texture->Height()); y += 2)
            for (int x = static_cast<int>(x0 * Texture->Width()); x < static_cast<int>(x1 * Texture->Width()); x += 2) {
                ++all;
                if (kind(Texture->GetPixel(x, y))) ++hits;
            }
        return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
    }
};

// The kinds of colour the game's content is made of.
bool Sand(const Engine::Color& c) { return c.r > 0.7f && c.r > c.g && c.g > c.b && c.r - c.b > 0.25f; }
bool Shirt(const Engine::Color& c) { return c.b > 0.65f && c.b - c.r > 0.4f; } // the hero's blue
bool ShadedShirt(const Engine::Color& c) { return c.b > 0.45f && c.b - c.r > 0.3f && c.b - c.g > 0.15f; }
bool Grass(const Engine::Color& c) { return c.g > 0.7f && c.g - c.r > 0.25f && c.g - c.b > 0.3f; } // the arena
bool Navy(const Engine::Color& c) { return c.b > 0.25f && c.b < 0.5f && c.r < 0.25f && c.b - c.r > 0.1f; } // popup panels
bool ClaimGreen(const Engine::Color& c) { return c.g > 0.6f && c.g - c.r > 0.3f && c.g - c.b > 0.2f; }
bool AdBackdrop(const Engine::Color& c) { return c.r < 0.15f && c.g < 0.15f && c.b < 0.2f; }
bool AdCard(const Engine::Color& c) { return c.r > 0.85f && c.g > 0.4f && c.g < 0.7f && c.b < 0.3f; }
bool Slash(const Engine::Color& c) { return c.r > 0.75f && c.g < 0.45f && c.b < 0.45f; } // the "off" icons' red bar

// The placeholder ad fills the screen: its backdrop at the edges, its card in the middle.
void ExpectAdPanel(const Picture& p) {
    EXPECT_GT(p.Share(0.0f, 0.3f, 0.08f, 0.7f, AdBackdrop), 0.9f);
    EXPECT_GT(p.Share(0.92f, 0.3f, 1.0f, 0.7f, AdBackdrop), 0.9f);
    EXPECT_GT(p.Share(0.3f, 0.35f, 0.7f, 0.42f, AdCard), 0.9f);
    // The close box, top right.
    const Engine::Color box = p.At(0.9f, 0.03f);
    EXPECT_GT(std::min({box.r, box.g, box.b}), 0.75f);
}

TEST(WindowRunTest, TheBotsFirstLevelShowsTheRoadTheArenaTheAdAndTheWinThenTheClaimLoadsTheNext) {
    Folder folder("moments");
    const WindowRun run = Play(folder, "--input bot --seed 1 --ads-fill 1 --frames 40000 --ui-script " + Scripts() + "moments.ui");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    EXPECT_TRUE(run.Logged("[Level] Load 2 ")) << run.Log;
    EXPECT_TRUE(run.Logged("[UiScript] " + Scripts() + "moments.ui:17: Win shown, tap ClaimXButton"));

    const Picture road(folder.Path / "road.png");
    ASSERT_TRUE(road);
    EXPECT_GT(road.Share(0.2f, 0.8f, 0.8f, 0.95f, Sand), 0.5f);   // the road under the hero
    EXPECT_GT(road.Share(0.15f, 0.5f, 0.85f, 0.75f, Shirt), 0.01f); // the hero on it

    const Picture arena(folder.Path / "arena.png");
    ASSERT_TRUE(arena);
    // The arena's floor around the hero standing low in the middle of the picture (his shirt in the
    // arena's light), the enemies ahead, while the evolution offer comes up before the fight.
    EXPECT_GT(arena.Share(0.2f, 0.78f, 0.8f, 0.95f, Grass), 0.8f);
    EXPECT_GT(arena.Share(0.35f, 0.58f, 0.65f, 0.78f, ShadedShirt), 0.05f);

    const Picture ad(folder.Path / "ad.png");
    ASSERT_TRUE(ad);
    ExpectAdPanel(ad);

    const Picture win(folder.Path / "win.png");
    ASSERT_TRUE(win);
    EXPECT_GT(win.Share(0.1f, 0.28f, 0.9f, 0.36f, Navy), 0.8f);           // the panel
    EXPECT_GT(win.Share(0.36f, 0.64f, 0.64f, 0.72f, ClaimGreen), 0.5f); // its claim button
}

// Without a script the frame count picks the moment: the same frame of a replay is the same picture.
TEST(WindowRunTest, AFrameCountOfTheBotsRunPicksTheSameRoadPictureEveryTime) {
    Folder first("frames_a"), second("frames_b");
    const std::string arguments = "--input bot --seed 1 --frames 300 --screenshot road.png";
    ASSERT_EQ(Play(first, arguments).ExitCode, 0);
    ASSERT_EQ(Play(second, arguments).ExitCode, 0);
    const Picture a(first.Path / "road.png"), b(second.Path / "road.png");
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    // Frame 300: the hero runs toward the first gems, the road ahead of him; he is low in the picture,
    // wherever the bot has steered him across the road.
    EXPECT_GT(a.Share(0.4f, 0.3f, 0.6f, 0.45f, Sand), 0.6f);
    EXPECT_GT(a.Share(0.1f, 0.55f, 0.9f, 0.72f, Shirt), 0.02f);
    ASSERT_EQ(a.Texture->Width(), b.Texture->Width());
    int differing = 0;
    for (int y = 0; y < a.Texture->Height(); ++y)
        for (int x = 0; x < a.Texture->Width(); ++x) {
            const Engine::Color p = a.Texture->GetPixel(x, y), q = b.Texture->GetPixel(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.02f) ++differing;
        }
    // The same frame of the same run: at most a few stray pixels (under 1 %) may differ.
    EXPECT_LT(differing, a.Texture->Width() * a.Texture->Height() / 100);
}

// A copy of the game's content with the test level EveryKind in place of the first regular one:
// an axe across the middle of the road, which a straight run meets.
void EveryKindFirst(const Folder& folder) {
    const fs::path content = folder.Path / "content";
    const fs::path source = fs::path(CRITTERHOLD_SOURCE_DIR) / "content";
    fs::create_directories(content / "settings");
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.path().filename() != "settings") fs::create_symlink(entry.path(), content / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(source / "settings"))
        if (entry.path().filename() != "LevelsSettings.json") fs::create_symlink(entry.path(), content / "settings" / entry.path().filename());
    std::ifstream in(source / "settings" / "LevelsSettings.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string levels = text.str();
    const std::string first = "\"RegularLevels\": [";
    ASSERT_NE(levels.find(first), std::string::npos);
    levels.insert(levels.find(first) + first.size(), "\"EveryKind\", ");
    std::ofstream(content / "settings" / "LevelsSettings.json") << levels;
}

// Run straight into the axe: "Revive" shows, its video plays on the placeholder panel to the
// end, and the hero gets up.
TEST(WindowRunTest, AReviveAfterAFailPlaysTheVideoOnThePanelInTheWindow) {
    Folder folder("revive");
    ASSERT_NO_FATAL_FAILURE(EveryKindFirst(folder));
    const WindowRun run = Play(folder, "--input none --seed 1 --ads-fill 1 --ads-outcome watched --frames 40000 --content-dir content "
                                 "--ui-script " + Scripts() + "revive.ui");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    EXPECT_TRUE(run.Logged("[Level] Load 1 Regular \"EveryKind\""));
    const size_t failed = run.Log.find("[Level] Failed ");
    const size_t shown = run.Log.find("[ZTMediation] ShowRewarded ReviveOnTrack");
    const size_t watched = run.Log.find("[ZTMediation] Rewarded ReviveOnTrack watched");
    ASSERT_NE(failed, std::string::npos);
    ASSERT_NE(shown, std::string::npos);
    ASSERT_NE(watched, std::string::npos);
    EXPECT_LT(failed, shown);
    EXPECT_LT(shown, watched);
    const Picture ad(folder.Path / "revive_ad.png");
    ASSERT_TRUE(ad);
    ExpectAdPanel(ad);
    // After the video the panel is gone and the road shows again.
    const Picture after(folder.Path / "after_revive.png");
    ASSERT_TRUE(after);
    EXPECT_LT(after.Share(0.0f, 0.3f, 0.08f, 0.7f, AdBackdrop), 0.5f);
    EXPECT_GT(after.Share(0.2f, 0.8f, 0.8f, 0.95f, Sand), 0.3f);
}

// The same, with the ad's close box pressed by a real pointer during the video: the ad ends
// closed early, without its reward.
TEST(WindowRunTest, TheAdsCloseBoxEndsTheReviveVideoEarlyWithoutItsReward) {
    Folder folder("revive_close");
    ASSERT_NO_FATAL_FAILURE(EveryKindFirst(folder));
    const WindowRun run = Play(folder, "--input none --seed 1 --ads-fill 1 --ads-outcome watched --frames 40000 --content-dir content "
                                       "--ui-script " + Scripts() + "revive_close.ui");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    EXPECT_TRUE(run.Logged("tap AdCloseBox at "));
    EXPECT_TRUE(run.Logged("[ZTMediation] Rewarded ReviveOnTrack closed early"));
    EXPECT_FALSE(run.Logged("[ZTMediation] Rewarded ReviveOnTrack watched"));
}

// Where the script tapped an element: "tap <name> at X Y" in screen pixels from the lower left,
// as fractions from the top left.
bool TappedAt(const std::string& log, const std::string& name, float width, float height, float& fx, float& fy) {
    const std::string key = "tap " + name + " at ";
    const size_t at = log.find(key);
    if (at == std::string::npos) return false;
    float x = 0, y = 0;
    std::istringstream(log.substr(at + key.size())) >> x >> y;
    fx = x / width;
    fy = 1.0f - y / height;
    return true;
}

TEST(WindowRunTest, SoundAndVibrationSwitchedOffInSettingsStillShowOffAfterARestart) {
    Folder folder("settings");
    const WindowRun toggled = Play(folder, "--frames 40000 --ui-script " + Scripts() + "settings_toggle.ui", "toggle.txt");
    ASSERT_EQ(toggled.ExitCode, 0) << toggled.Log;
    const WindowRun again = Play(folder, "--frames 40000 --ui-script " + Scripts() + "settings_look.ui", "look.txt");
    ASSERT_EQ(again.ExitCode, 0) << again.Log;

    std::ifstream prefs(folder.Path / "data" / "preferences.json");
    std::stringstream stored;
    stored << prefs.rdbuf();
    EXPECT_NE(stored.str().find("\\\"_isSoundEnabled\\\":false"), std::string::npos) << stored.str();
    EXPECT_NE(stored.str().find("\\\"_isVibrationEnabled\\\":false"), std::string::npos) << stored.str();

    const Picture before(folder.Path / "settings_before.png"), after(folder.Path / "settings_after.png"),
        restarted(folder.Path / "settings_stored.png");
    ASSERT_TRUE(before);
    ASSERT_TRUE(after);
    ASSERT_TRUE(restarted);
    for (const char* button : {"SoundButton", "VibroButton"}) {
        SCOPED_TRACE(button);
        float fx = 0, fy = 0;
        ASSERT_TRUE(TappedAt(toggled.Log, button, 540.0f, 960.0f, fx, fy));
        const auto slash = [&](const Picture& p) { return p.Share(fx - 0.06f, fy - 0.035f, fx + 0.06f, fy + 0.035f, Slash); };
        EXPECT_LT(slash(before), 0.01f); // on: no bar across the icon
        EXPECT_GT(slash(after), 0.03f);  // off
        EXPECT_GT(slash(restarted), 0.03f); // off as stored, after the restart
    }
}

} // namespace
