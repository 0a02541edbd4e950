// The game's own executable under a real GL context, in each language, on the third level (the
// monsters button's first): the HUD logs where its buttons and labels stand; the test finds the
// buttons' colours there, white text in every label's box and no missing glyph.
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "game/content/hud/HudContent.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Box {
    float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0; // pixels from the lower left
    int Missing = -1;
};

struct Shot {
    int ExitCode = -1;
    std::shared_ptr<Engine::Texture2D> Picture;
    std::map<std::string, Box> Buttons;
    std::map<std::string, Box> Labels;
};

Shot Take(const std::string& language) {
    Shot shot;
    const auto folder = std::filesystem::temp_directory_path();
    const std::string stem = "critterhold_hud_" + language + "_" + std::to_string(::getpid());
    const std::filesystem::path data = folder / (stem + "_data");
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // A player on the third level.
    std::ofstream(data / "preferences.json")
        << R"({"format":"critterhold-preferences","version":1,"entries":{"PlayerState":{"string":"{\"_levelNumber\":2}"}}})";
    const std::string path = (folder / (stem + ".png")).string();
    const std::string logPath = (folder / (stem + ".log")).string();
    std::filesystem::remove(path);
    const std::string command = std::string(CRITTERHOLD_EXECUTABLE) + " --language " + language + " --screenshot " + path +
                                " --frames 60 --hidden --width 540 --height 960 --data-dir " + data.string() + " > " + logPath +
                                " 2>&1";
    shot.ExitCode = std::system(command.c_str());
    shot.Picture = Engine::Texture2D::Load(path);
    std::ifstream log(logPath);
    std::string line;
    while (std::getline(log, line)) {
        std::string name, word;
        Box box;
        if (auto at = line.find("[Hud] button "); at != std::string::npos) {
            std::istringstream(line.substr(at + 13)) >> name >> box.X0 >> box.Y0 >> box.X1 >> box.Y1;
            shot.Buttons[name] = box;
        } else if (auto at2 = line.find("[Hud] label "); at2 != std::string::npos) {
            std::istringstream(line.substr(at2 + 12)) >> name >> box.X0 >> box.Y0 >> box.X1 >> box.Y1 >> word >> box.Missing;
            shot.Labels[name] = box;
        }
    }
    std::filesystem::remove(path);
    std::filesystem::remove(logPath);
    std::filesystem::remove_all(data);
    return shot;
}

Engine::Color At(const Engine::Texture2D& picture, float x, float y) {
    const int px = std::clamp(static_cast<int>(x), 0, picture.Width() - 1);
    const int py = std::clamp(static_cast<int>(y), 0, picture.Height() - 1);
    return picture.GetPixel(px, picture.Height() - 1 - py);
}

bool Near(const Engine::Color& a, const Engine::Color& b) {
    return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f && std::abs(a.b - b.b) < 0.08f;
}

// The circle's face beside the icon: a tenth of the way in from its left and right edges.
bool ShowsColour(const Engine::Texture2D& picture, const Box& box, const Engine::Color& colour) {
    const float cy = (box.Y0 + box.Y1) * 0.5f, w = box.X1 - box.X0;
    return Near(At(picture, box.X0 + w * 0.1f, cy), colour) && Near(At(picture, box.X1 - w * 0.1f, cy), colour);
}

int CountColour(const Engine::Texture2D& picture, float x0, float y0, float x1, float y1, const Engine::Color& colour) {
    int count = 0;
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x)
            if (Near(At(picture, static_cast<float>(x), static_cast<float>(y)), colour)) ++count;
    return count;
}

float WhiteShare(const Engine::Texture2D& picture, const Box& box) {
    int text = 0, all = 0;
    for (int y = std::max(0, static_cast<int>(box.Y0)); y < std::min(picture.Height(), static_cast<int>(box.Y1)); ++y)
        for (int x = std::max(0, static_cast<int>(box.X0)); x < std::min(picture.Width(), static_cast<int>(box.X1)); ++x) {
            ++all;
            const Engine::Color p = At(picture, static_cast<float>(x), static_cast<float>(y));
            if (std::min({p.r, p.g, p.b}) > 0.8f) ++text;
        }
    return all > 0 ? static_cast<float>(text) / static_cast<float>(all) : 0.0f;
}

class HudScreenshot : public ::testing::TestWithParam<const char*> {};

TEST_P(HudScreenshot, TheButtonsStandAtTheirPlacesAndEveryLabelIsDrawnWithNoMissingGlyph) {
    Shot shot = Take(GetParam());
    ASSERT_EQ(shot.ExitCode, 0) << "the game failed (is there a display?)";
    ASSERT_NE(shot.Picture, nullptr);
    const Engine::Texture2D& picture = *shot.Picture;
    // The top row from the left: settings, then monsters; no restart in a production build.
    ASSERT_EQ(shot.Buttons.count(Game::HudContent::SettingsButtonName), 1u);
    ASSERT_EQ(shot.Buttons.count(Game::HudContent::MonstersButtonName), 1u);
    EXPECT_EQ(shot.Buttons.count(Game::HudContent::RestartButtonName), 0u);
    const Box settings = shot.Buttons[Game::HudContent::SettingsButtonName];
    const Box monsters = shot.Buttons[Game::HudContent::MonstersButtonName];
    EXPECT_LT(settings.X1, monsters.X0);
    EXPECT_GT(settings.Y0, picture.Height() * 0.8f);
    EXPECT_TRUE(ShowsColour(picture, settings, Game::HudContent::SettingsColor));
    EXPECT_TRUE(ShowsColour(picture, monsters, Game::HudContent::MonstersColor));
    // The top right corner, where the restart button would stand, has none of its colour.
    EXPECT_EQ(CountColour(picture, picture.Width() * 0.75f, picture.Height() * 0.85f, static_cast<float>(picture.Width()),
                          static_cast<float>(picture.Height()), Game::HudContent::RestartColor),
              0);

    for (const char* id : {"Hud_TapToPlay", "Hud_Settings", "Hud_Monsters"}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(shot.Labels.count(id), 1u);
        const Box& box = shot.Labels[id];
        EXPECT_EQ(box.Missing, 0);
        ASSERT_GT(box.X1 - box.X0, 8.0f);
        ASSERT_GT(box.Y1 - box.Y0, 8.0f);
        // Small normal-weight kana fill about 5 % of their box; a label not drawn fills none.
        EXPECT_GT(WhiteShare(picture, box), 0.03f);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, HudScreenshot, ::testing::Values("en", "ja", "ko"));

} // namespace
