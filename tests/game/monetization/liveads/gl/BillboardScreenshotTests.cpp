// The game's own executable under a real GL context with the billboard bound (--dormant
// LiveAds): a few seconds into the first level the first service has delivered, and the
// billboard's frame shows beside the road, right of the middle of the screen. Without the
// switch the colour is nowhere in the picture.
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "game/monetization/liveads/LiveAdsTemplate.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

struct FramePixels {
    int ExitCode = -1;
    int Left = 0;  // pixels of the frame's colour left of the middle
    int Right = 0; // and right of it
};

FramePixels Shoot(bool dormant) {
    const auto folder = std::filesystem::temp_directory_path();
    const std::string stem = std::string("critterhold_billboard_") + (dormant ? "on_" : "off_") + std::to_string(::getpid());
    const auto data = folder / (stem + "_data");
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::string path = (folder / (stem + ".png")).string();
    std::filesystem::remove(path);
    const std::string command = std::string(CRITTERHOLD_EXECUTABLE) + (dormant ? " --dormant LiveAds" : "") +
                                " --input bot --seed 1 --screenshot " + path +
                                " --frames 420 --hidden --width 540 --height 960 --data-dir " + data.string() +
                                " > /dev/null 2>&1";
    FramePixels result;
    result.ExitCode = std::system(command.c_str());
    if (auto picture = Engine::Texture2D::Load(path)) {
        const Engine::Color frame = Game::LiveAdsTemplate::FrameColor;
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x) {
                const Engine::Color c = picture->GetPixel(x, y);
                if (std::abs(c.r - frame.r) < 0.12f && std::abs(c.g - frame.g) < 0.12f && std::abs(c.b - frame.b) < 0.12f)
                    (x < picture->Width() / 2 ? result.Left : result.Right)++;
            }
    }
    std::filesystem::remove(path);
    std::filesystem::remove_all(data);
    return result;
}

TEST(BillboardScreenshot, TheFrameShowsBesideTheRoadOnlyWithTheModuleBound) {
    const FramePixels on = Shoot(true);
    ASSERT_EQ(on.ExitCode, 0);
    EXPECT_GT(on.Right, 300);
    EXPECT_LT(on.Left, on.Right / 4);
    const FramePixels off = Shoot(false);
    ASSERT_EQ(off.ExitCode, 0);
    EXPECT_EQ(off.Left + off.Right, 0);
}

} // namespace
