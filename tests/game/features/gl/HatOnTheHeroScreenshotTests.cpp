// The game's own executable in a window on a fresh data folder: the hero stands at the start
// with the always-equipped hat on his head, in the hat's authored colour.
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "game/content/hats/HatContent.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

struct Box {
    int X0 = 1 << 30, Y0 = 1 << 30, X1 = -1, Y1 = -1; // pixels from the top left, inclusive
    int Count = 0;
    void Add(int x, int y) {
        X0 = std::min(X0, x), Y0 = std::min(Y0, y), X1 = std::max(X1, x), Y1 = std::max(Y1, y);
        ++Count;
    }
};

// Hue and saturation without brightness, so lit faces compare with their albedo.
float ChromaDistance(const Engine::Color& a, const Engine::Color& b) {
    const float sa = std::max(1e-4f, a.r + a.g + a.b), sb = std::max(1e-4f, b.r + b.g + b.b);
    return std::abs(a.r / sa - b.r / sb) + std::abs(a.g / sa - b.g / sb) + std::abs(a.b / sa - b.b / sb);
}

// The boy's shirt (the city's violet blocks are bluish too, but redder).
const Engine::Color Shirt{0.20f, 0.45f, 0.92f, 1.0f};
bool IsShirt(const Engine::Color& p) { return p.b > 0.4f && ChromaDistance(p, Shirt) < 0.12f; }

struct Shot {
    std::shared_ptr<Engine::Texture2D> Picture;
    std::string Worn; // the hat the catalogue logged as worn
};

Shot Shoot(int frames) {
    const auto folder = std::filesystem::temp_directory_path();
    const std::string stem = "critterhold_hat_on_hero_" + std::to_string(::getpid());
    const auto data = folder / (stem + "_data");
    const std::string picture = (folder / (stem + ".png")).string();
    const std::string log = (folder / (stem + ".log")).string();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::filesystem::remove(picture);
    const std::string command = std::string(CRITTERHOLD_EXECUTABLE) + " --screenshot " + picture + " --frames " +
                                std::to_string(frames) + " --hidden --data-dir " + data.string() + " > " + log + " 2>&1";
    Shot shot;
    if (std::system(command.c_str()) == 0) shot.Picture = Engine::Texture2D::Load(picture);
    std::ifstream in(log);
    const std::string marker = "Hat catalogue loaded: ";
    for (std::string line; std::getline(in, line);)
        if (line.find(marker) != std::string::npos) {
            if (auto at = line.find("worn: "); at != std::string::npos) shot.Worn = line.substr(at + 6);
        }
    std::filesystem::remove_all(data);
    std::filesystem::remove(picture);
    std::filesystem::remove(log);
    return shot;
}

} // namespace

TEST(HatOnTheHeroScreenshot, TheAlwaysEquippedHatSitsOnTheHerosHeadInItsColour) {
    const Shot shot = Shoot(120);
    ASSERT_NE(shot.Picture, nullptr) << "the game failed (is there a display?)";
    const Engine::Texture2D& picture = *shot.Picture;
    const auto& hats = Game::HatContent::Hats();
    const auto hat = std::find_if(hats.begin(), hats.end(), [&](const auto& h) { return h.Name == shot.Worn; });
    ASSERT_NE(hat, hats.end()) << "worn: '" << shot.Worn << "'";

    // The boy's blue shirt, in the lower middle of the picture where the camera keeps him.
    const int w = picture.Width(), h = picture.Height();
    auto pixel = [&](int x, int y) { return picture.GetPixel(x, y); };
    Box shirt;
    for (int y = h / 3; y < h; ++y)
        for (int x = w / 3; x < w * 2 / 3; ++x)
            if (IsShirt(pixel(x, y))) shirt.Add(x, y);
    ASSERT_GT(shirt.Count, 1000) << "no hero found";

    // The head: above the shirt, no wider than it, about as tall as the shirt is wide.
    const int headHeight = shirt.X1 - shirt.X0;
    int hatPixels = 0, pixelsAbove = 0;
    for (int y = std::max(0, shirt.Y0 - headHeight); y < shirt.Y0; ++y)
        for (int x = shirt.X0; x <= shirt.X1; ++x) {
            ++pixelsAbove;
            const Engine::Color p = pixel(x, y);
            if (p.r + p.g + p.b > 0.25f && ChromaDistance(p, hat->Main) < 0.12f) ++hatPixels;
        }
    EXPECT_GT(hatPixels, 150) << "of " << pixelsAbove << " pixels above the shirt at " << shirt.X0 << "," << shirt.Y0;
    // The hat sits on the head, not on the shoulders: nothing of its colour below the shirt's top.
    int hatBelow = 0;
    for (int y = shirt.Y0 + headHeight / 2; y <= shirt.Y1; ++y)
        for (int x = shirt.X0; x <= shirt.X1; ++x)
            if (ChromaDistance(pixel(x, y), hat->Main) < 0.12f) ++hatBelow;
    EXPECT_LT(hatBelow, hatPixels / 10);
}
