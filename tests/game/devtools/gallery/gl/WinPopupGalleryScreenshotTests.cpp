// The win popup drawn by the game's own executable under a real GL context, once per language:
// its panel and claim buttons are found by their colours in the rectangles the gallery logged,
// and every label's text box holds the labels' white with no missing glyph.
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "tests/game/support/GameScreenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Screenshot::Box;
using Screenshot::Share;

struct Shot {
    int ExitCode = -1;
    std::shared_ptr<Engine::Texture2D> Picture;
    std::map<std::string, Box> Rects;
    std::vector<Box> Labels;
    std::string Language;
};

Shot Take(const std::string& language) {
    const Screenshot::Run run = Screenshot::Take("critterhold_gallery_win_" + language,
                                                 "--gallery win --language " + language + " --frames 60 --hidden --width 540 --height 960");
    Shot shot{run.ExitCode, run.Picture, {}, {}, {}};
    for (const std::string& line : run.Lines) {
        Box box;
        if (Screenshot::ReadBox(line, "[WinPopupGallery] rect ", box, false)) shot.Rects[box.Name] = box;
        else if (Screenshot::ReadBox(line, "[WinPopupGallery] label ", box, true)) shot.Labels.push_back(box);
        else if (auto at = line.find("[WinPopupGallery] language "); at != std::string::npos) shot.Language = line.substr(at + 27);
    }
    return shot;
}

bool IsText(const Engine::Color& p) { return Screenshot::IsWhite(p, 0.8f); }
// The panel's deep blue (0.16, 0.20, 0.36), with the dim layer beside it much darker.
bool IsPanel(const Engine::Color& p) {
    return std::abs(p.r - 0.16f) < 0.05f && std::abs(p.g - 0.20f) < 0.05f && std::abs(p.b - 0.36f) < 0.05f;
}
// The kit's green (the multiplied claim) and orange (the plain claim) panels.
bool IsGreen(const Engine::Color& p) { return p.g > p.r + 0.2f && p.g > p.b + 0.2f; }
bool IsOrange(const Engine::Color& p) { return p.r > 0.8f && p.g > 0.4f && p.g < 0.8f && p.b < 0.35f; }

class WinPopupScreenshot : public ::testing::TestWithParam<const char*> {};

TEST_P(WinPopupScreenshot, ThePanelTheClaimsAndEveryLabelAreDrawnInTheLanguage) {
    const std::string language = GetParam();
    Shot shot = Take(language);
    ASSERT_EQ(shot.ExitCode, 0) << "the gallery failed (is there a display?)";
    ASSERT_NE(shot.Picture, nullptr);
    EXPECT_EQ(shot.Language, language == "en" ? "English" : language == "ja" ? "Japanese" : "Korean");
    ASSERT_EQ(shot.Rects.count("panel"), 1u);
    ASSERT_EQ(shot.Rects.count("claimx"), 1u);
    ASSERT_EQ(shot.Rects.count("claim"), 1u);
    EXPECT_GT(Share(*shot.Picture, shot.Rects["panel"], IsPanel), 0.4f);
    EXPECT_GT(Share(*shot.Picture, shot.Rects["claimx"], IsGreen), 0.4f);
    EXPECT_GT(Share(*shot.Picture, shot.Rects["claim"], IsOrange), 0.3f);
    // Title, level, score, the claims' labels and amounts, the gauge's wedge labels.
    ASSERT_GE(shot.Labels.size(), 8u);
    for (const Box& box : shot.Labels) {
        SCOPED_TRACE(box.Name);
        EXPECT_EQ(box.Missing, 0);
        ASSERT_GT(box.X1 - box.X0, 8.0f);
        ASSERT_GT(box.Y1 - box.Y0, 8.0f);
        EXPECT_GT(Share(*shot.Picture, box, IsText), 0.03f);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WinPopupScreenshot, ::testing::Values("en", "ja", "ko"));

} // namespace
