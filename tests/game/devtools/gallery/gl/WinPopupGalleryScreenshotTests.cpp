// The win popup drawn by the game's own executable under a real GL context, once per language:
// its panel and claim buttons are found by their colours in the rectangles the gallery logged,
// and every label's text box holds the labels' white with no missing glyph.
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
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
    std::string Name;
    float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0; // pixels from the lower left
    int Missing = -1;
};

struct Shot {
    int ExitCode = -1;
    std::shared_ptr<Engine::Texture2D> Picture;
    std::map<std::string, Box> Rects;
    std::vector<Box> Labels;
    std::string Language;
};

Shot Take(const std::string& language) {
    Shot shot;
    const auto folder = std::filesystem::temp_directory_path();
    const std::string stem = "critterhold_gallery_win_" + language + "_" + std::to_string(::getpid());
    const std::string path = (folder / (stem + ".png")).string();
    const std::string logPath = (folder / (stem + ".log")).string();
    std::filesystem::remove(path);
    const std::string command = std::string(CRITTERHOLD_EXECUTABLE) + " --gallery win --language " + language + " --screenshot " +
                                path + " --frames 60 --hidden --width 540 --height 960 > " + logPath + " 2>&1";
    shot.ExitCode = std::system(command.c_str());
    shot.Picture = Engine::Texture2D::Load(path);
    std::ifstream log(logPath);
    std::string line;
    while (std::getline(log, line)) {
        if (auto at = line.find("[WinPopupGallery] rect "); at != std::string::npos) {
            Box box;
            std::istringstream(line.substr(at + 23)) >> box.Name >> box.X0 >> box.Y0 >> box.X1 >> box.Y1;
            shot.Rects[box.Name] = box;
        } else if (auto at = line.find("[WinPopupGallery] label "); at != std::string::npos) {
            Box box;
            std::string missing;
            std::istringstream(line.substr(at + 24)) >> box.Name >> box.X0 >> box.Y0 >> box.X1 >> box.Y1 >> missing >> box.Missing;
            shot.Labels.push_back(box);
        } else if (auto at = line.find("[WinPopupGallery] language "); at != std::string::npos) {
            shot.Language = line.substr(at + 27);
        }
    }
    std::filesystem::remove(path);
    std::filesystem::remove(logPath);
    return shot;
}

template <class Test>
float Share(const Engine::Texture2D& picture, const Box& box, Test test) {
    int hits = 0, all = 0;
    for (int y = std::max(0, static_cast<int>(box.Y0)); y < std::min(picture.Height(), static_cast<int>(box.Y1)); ++y)
        for (int x = std::max(0, static_cast<int>(box.X0)); x < std::min(picture.Width(), static_cast<int>(box.X1)); ++x) {
            ++all;
            if (test(picture.GetPixel(x, picture.Height() - 1 - y))) ++hits;
        }
    return all > 0 ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

bool IsText(const Engine::Color& p) { return std::min({p.r, p.g, p.b}) > 0.8f; }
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
