// The kit gallery draws every kit widget with its localized labels in the game's own executable
// under a real GL context, once per language; the test reads the text boxes the gallery logged
// and looks for the labels' white there.
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "tests/game/support/GameScreenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using LabelBox = Screenshot::Box;

struct Shot {
    int ExitCode = -1;
    std::shared_ptr<Engine::Texture2D> Picture;
    std::vector<LabelBox> Labels;
    std::string Language;
};

Shot Take(const std::string& language) {
    const Screenshot::Run run = Screenshot::Take("critterhold_gallery_kit_" + language,
                                                 "--gallery kit --language " + language + " --frames 60 --hidden --width 540 --height 960");
    Shot shot{run.ExitCode, run.Picture, {}, {}};
    for (const std::string& line : run.Lines) {
        LabelBox box;
        if (Screenshot::ReadBox(line, "[KitGallery] label ", box, true)) shot.Labels.push_back(box);
        if (auto at = line.find("[KitGallery] language "); at != std::string::npos) shot.Language = line.substr(at + 22);
    }
    return shot;
}

// The labels are white (the disabled one at three quarters over grey): every channel bright.
bool IsTextColour(const Engine::Color& p) { return Screenshot::IsWhite(p, 0.8f); }

// The share of the text box that is text-coloured.
float Coverage(const Engine::Texture2D& picture, const LabelBox& box) { return Screenshot::Share(picture, box, IsTextColour); }

class KitGalleryScreenshot : public ::testing::TestWithParam<const char*> {};

TEST_P(KitGalleryScreenshot, EveryLabelIsDrawnInTheLanguageWithNoMissingGlyph) {
    const std::string language = GetParam();
    Shot shot = Take(language);
    ASSERT_EQ(shot.ExitCode, 0) << "the gallery failed (is there a display?)";
    ASSERT_NE(shot.Picture, nullptr);
    EXPECT_EQ(shot.Language, language == "en" ? "English" : language == "ja" ? "Japanese" : "Korean");
    ASSERT_EQ(shot.Labels.size(), 11u);
    for (const LabelBox& box : shot.Labels) {
        SCOPED_TRACE(box.Name);
        EXPECT_EQ(box.Missing, 0);
        ASSERT_GT(box.X1 - box.X0, 8.0f);
        ASSERT_GT(box.Y1 - box.Y0, 8.0f);
        // The thin strokes of small normal-weight kana fill about 5 % of their box; a label
        // that is not drawn, or drawn in the panel's colour, fills none.
        EXPECT_GT(Coverage(*shot.Picture, box), 0.03f);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, KitGalleryScreenshot, ::testing::Values("en", "ja", "ko"));

TEST(KitGalleryScreenshotBackdrop, TheSpaceBetweenWidgetsHoldsNoTextColour) {
    Shot shot = Take("en");
    ASSERT_NE(shot.Picture, nullptr);
    // Left of the title, above the first button: only the backdrop.
    LabelBox empty{5, 850, 50, 900, 0, "empty"};
    EXPECT_EQ(Coverage(*shot.Picture, empty), 0.0f);
}

} // namespace
