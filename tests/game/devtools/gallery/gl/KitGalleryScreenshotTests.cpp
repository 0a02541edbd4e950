// The kit gallery draws every kit widget with its localized labels in the game's own executable
// under a real GL context, once per language; the test reads the text boxes the gallery logged
// and looks for the labels' white there.
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct LabelBox {
    std::string Id;
    float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0; // pixels from the lower left
    int Missing = -1;
};

struct Shot {
    int ExitCode = -1;
    std::shared_ptr<Engine::Texture2D> Picture;
    std::vector<LabelBox> Labels;
    std::string Language;
};

Shot Take(const std::string& language) {
    Shot shot;
    const auto folder = std::filesystem::temp_directory_path();
    const std::string stem = "critterhold_gallery_kit_" + language + "_" + std::to_string(::getpid());
    const std::string path = (folder / (stem + ".png")).string();
    const std::string logPath = (folder / (stem + ".log")).string();
    std::filesystem::remove(path);
    const std::string command = std::string(CRITTERHOLD_EXECUTABLE) + " --gallery kit --language " + language +
                                " --screenshot " + path + " --frames 60 --hidden --width 540 --height 960 > " + logPath + " 2>&1";
    shot.ExitCode = std::system(command.c_str());
    shot.Picture = Engine::Texture2D::Load(path);
    std::ifstream log(logPath);
    std::string line;
    while (std::getline(log, line)) {
        if (auto at = line.find("[KitGallery] label "); at != std::string::npos) {
            LabelBox box;
            std::string word;
            std::istringstream(line.substr(at + 19)) >> box.Id >> box.X0 >> box.Y0 >> box.X1 >> box.Y1 >> word >> box.Missing;
            shot.Labels.push_back(box);
        }
        if (auto at = line.find("[KitGallery] language "); at != std::string::npos) shot.Language = line.substr(at + 22);
    }
    std::filesystem::remove(path);
    std::filesystem::remove(logPath);
    return shot;
}

// The labels are white (the disabled one at three quarters over grey): every channel bright.
bool IsTextColour(const Engine::Color& p) { return std::min({p.r, p.g, p.b}) > 0.8f; }

// The share of the text box that is text-coloured.
float Coverage(const Engine::Texture2D& picture, const LabelBox& box) {
    int text = 0, all = 0;
    for (int y = std::max(0, static_cast<int>(box.Y0)); y < std::min(picture.Height(), static_cast<int>(box.Y1)); ++y)
        for (int x = std::max(0, static_cast<int>(box.X0)); x < std::min(picture.Width(), static_cast<int>(box.X1)); ++x) {
            ++all;
            if (IsTextColour(picture.GetPixel(x, picture.Height() - 1 - y))) ++text;
        }
    return all > 0 ? static_cast<float>(text) / static_cast<float>(all) : 0.0f;
}

class KitGalleryScreenshot : public ::testing::TestWithParam<const char*> {};

TEST_P(KitGalleryScreenshot, EveryLabelIsDrawnInTheLanguageWithNoMissingGlyph) {
    const std::string language = GetParam();
    Shot shot = Take(language);
    ASSERT_EQ(shot.ExitCode, 0) << "the gallery failed (is there a display?)";
    ASSERT_NE(shot.Picture, nullptr);
    EXPECT_EQ(shot.Language, language == "en" ? "English" : language == "ja" ? "Japanese" : "Korean");
    ASSERT_EQ(shot.Labels.size(), 11u);
    for (const LabelBox& box : shot.Labels) {
        SCOPED_TRACE(box.Id);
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
    LabelBox empty{"empty", 5, 850, 50, 900, 0};
    EXPECT_EQ(Coverage(*shot.Picture, empty), 0.0f);
}

} // namespace
