// The hero gallery draws the default character in the game's own executable under a real GL
// context; the test looks at the pixels of the rectangle it logged.
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

struct Rect {
    float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0; // pixels from the lower left
};

// Counts of the character's colours inside the rectangle, whatever the light does to them.
struct Colours {
    int Shirt = 0;    // blue
    int Skin = 0;     // light, warm
    int Gun = 0;      // orange
    int Trousers = 0; // dark blue-grey, lighter than the background
    int Drawn = 0;
};

class HeroGalleryScreenshot : public ::testing::Test {
protected:
    // Runs the gallery for `frames` frames and reads its picture.
    static std::shared_ptr<Engine::Texture2D> Shoot(int frames, Rect& rect, std::string& clip) {
        const auto folder = std::filesystem::temp_directory_path();
        const std::string stem = "critterhold_gallery_hero_" + std::to_string(::getpid()) + "_" + std::to_string(frames);
        const std::string path = (folder / (stem + ".png")).string();
        const std::string logPath = (folder / (stem + ".log")).string();
        std::filesystem::remove(path);
        const std::string command = std::string(CRITTERHOLD_EXECUTABLE) + " --gallery hero --screenshot " + path +
                                    " --frames " + std::to_string(frames) + " --hidden --width 600 --height 800 > " +
                                    logPath + " 2>&1";
        if (std::system(command.c_str()) != 0) return nullptr;
        auto picture = Engine::Texture2D::Load(path);
        std::ifstream log(logPath);
        std::string line;
        while (std::getline(log, line)) {
            if (auto at = line.find("[HeroGallery] character "); at != std::string::npos) {
                std::istringstream(line.substr(at + 24)) >> rect.X0 >> rect.Y0 >> rect.X1 >> rect.Y1;
            }
            if (auto at = line.find("[HeroGallery] clip "); at != std::string::npos) clip = line.substr(at + 19);
        }
        std::filesystem::remove(path);
        std::filesystem::remove(logPath);
        return picture;
    }
    static Colours Count(const Engine::Texture2D& picture, const Rect& rect) {
        Colours c;
        for (int y = std::max(0, static_cast<int>(rect.Y0)); y < std::min(picture.Height(), static_cast<int>(rect.Y1)); ++y)
            for (int x = std::max(0, static_cast<int>(rect.X0)); x < std::min(picture.Width(), static_cast<int>(rect.X1)); ++x) {
                const Engine::Color p = picture.GetPixel(x, picture.Height() - 1 - y);
                const float distance = std::abs(p.r - 0.10f) + std::abs(p.g - 0.11f) + std::abs(p.b - 0.14f);
                if (distance < 0.08f) continue; // the background
                ++c.Drawn;
                if (p.b > p.r + 0.25f && p.b > p.g + 0.1f) ++c.Shirt;
                else if (p.r > 0.6f && p.g > 0.45f && p.b > 0.35f && p.r > p.b + 0.1f) ++c.Skin;
                else if (p.r > 0.55f && p.g > 0.2f && p.g < 0.6f && p.b < 0.2f) ++c.Gun;
                else if (p.b > p.r && p.r < 0.35f && p.b < 0.5f) ++c.Trousers;
            }
        return c;
    }
};

} // namespace

TEST_F(HeroGalleryScreenshot, ShowsTheCharacterInHisColours) {
    Rect rect;
    std::string clip;
    auto picture = Shoot(20, rect, clip);
    ASSERT_NE(picture, nullptr) << "the gallery failed (is there a display?)";
    EXPECT_EQ(clip, "Idle");
    ASSERT_GT(rect.X1 - rect.X0, 50.0f);
    ASSERT_GT(rect.Y1 - rect.Y0, 200.0f);
    const Colours c = Count(*picture, rect);
    EXPECT_GT(c.Drawn, 10000);
    EXPECT_GT(c.Shirt, 2000);
    EXPECT_GT(c.Skin, 500);
    EXPECT_GT(c.Gun, 50);
    EXPECT_GT(c.Trousers, 1000);
}

TEST_F(HeroGalleryScreenshot, PlaysHisClipsInTurn) {
    // 60 frames a clip: frame 140 is in the third, the hit.
    Rect rect;
    std::string clip;
    auto picture = Shoot(140, rect, clip);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(clip, "Damage");
    EXPECT_GT(Count(*picture, rect).Shirt, 2000);
}
