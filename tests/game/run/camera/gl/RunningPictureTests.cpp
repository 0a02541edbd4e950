// "Main" with the Sample level and the hero, drawn by the OpenGL backend (under Xvfb, Mesa's
// software rasteriser) after some frames of running: the running camera keeps the hero low in
// the middle of the picture, with the road running from the bottom toward the top.
#include "engine/app/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/window/Window.h"
#include "game/content/level/LevelLooks.h"
#include "game/content/views/CameraView.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "tests/game/content/level/MainLevelScene.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

using namespace Game;
using Engine::Color;

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

// The boy's shirt, the colour the camera sees most of from behind him.
const Color Shirt{0.20f, 0.45f, 0.92f, 1.0f};

// Hue and saturation without brightness, so lit faces compare with their albedo.
Engine::Vector3 Chroma(const Color& c) {
    const float sum = c.r + c.g + c.b;
    return sum <= 0.0f ? Engine::Vector3(1.0f / 3) : Engine::Vector3(c.r, c.g, c.b) / sum;
}
float ChromaDistance(const Color& a, const Color& b) { return glm::length(Chroma(a) - Chroma(b)); }

const Content::LevelLook& Meadow() {
    for (const auto& look : Content::LevelLooks)
        if (look.Name == std::string_view("Meadow")) return look;
    throw std::logic_error("no look");
}

class RunningPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = Engine::Window::Open({"camera", Width, Height, false, false, true});
        if (!window) GTEST_SKIP() << "no display with OpenGL 3.3 core (run under xvfb-run)";
        runtime = std::make_unique<Engine::Runtime>();
        runtime->SetFrameDelta(1.0 / 60.0);
        backend = std::make_shared<Engine::GlBackend>();
        Engine::RenderSystem::Current().SetBackend(backend);
        context = &MainLevelScene::Build(dataDir, "Sample");
        context->DispatchEvent(Events::GameEvents::PlayerStateLoaded); // the default character
        // The level controller loads the first level again on it: the test's road goes back over
        // it once that load is in, so that no late reset stops the hero's run.
        MainLevelScene::WaitForTheFirstLevel(*context);
        MainLevelScene::LayLevel(*context, "Sample");
    }
    void TearDown() override {
        if (runtime) runtime->Shutdown();
        runtime.reset();
        App::ResetForTests();
        std::filesystem::remove_all(dataDir);
    }
    // The picture after the frame just run, rows from the top.
    std::vector<Color> Picture() {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(backend->ReadPixels(rgba, w, h));
        EXPECT_EQ(w, Width);
        EXPECT_EQ(h, Height);
        // To look at the picture: CRITTERHOLD_CAMERA_SHOT=/tmp/camera.png
        if (const char* path = std::getenv("CRITTERHOLD_CAMERA_SHOT")) backend->Capture(path);
        std::vector<Color> pixels;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) pixels.push_back({rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1.0f});
        return pixels;
    }

    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / ("critterhold_camera_shot_" + std::to_string(::getpid()));
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Runtime> runtime;
    std::shared_ptr<Engine::GlBackend> backend;
    GameContext* context = nullptr;
};

} // namespace

TEST_F(RunningPictureTest, TheHeroIsLowInTheMiddleAndTheRoadRunsTowardTheTop) {
    context->DispatchEvent(Events::LevelEvents::Loaded);
    context->DispatchEvent(Events::LevelEvents::Started);
    runtime->RunFrames(150);
    const std::vector<Color> picture = Picture();
    ASSERT_EQ(picture.size(), static_cast<size_t>(Width * Height));
    auto at = [&](int x, int y) -> const Color& { return picture[static_cast<size_t>(y * Width + x)]; };

    // The hero's shirt: its pixels gather in the lower middle.
    double sumX = 0.0, sumY = 0.0;
    int shirt = 0;
    for (int y = Height / 4; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (ChromaDistance(at(x, y), Shirt) < 0.04f) {
                sumX += x;
                sumY += y;
                ++shirt;
            }
    ASSERT_GT(shirt, 30);
    const double heroX = sumX / shirt / Width;
    const double heroY = sumY / shirt / Height; // from the top
    EXPECT_GT(heroX, 0.4) << heroX;
    EXPECT_LT(heroX, 0.6) << heroX;
    EXPECT_GT(heroY, 0.55) << heroY;
    EXPECT_LT(heroY, 0.85) << heroY;

    // The road: wide across the bottom, still there two thirds of the way up, and narrower there.
    const Color road = Meadow().Road;
    auto roadWidth = [&](int y) {
        int count = 0;
        for (int x = 0; x < Width; ++x) count += ChromaDistance(at(x, y), road) < 0.03f ? 1 : 0;
        return count;
    };
    const int bottom = roadWidth(Height - 3);
    const int high = roadWidth(Height / 3);
    EXPECT_GT(bottom, Width / 3);
    EXPECT_GT(high, 0);
    EXPECT_GT(bottom, high * 2);
    // Up there the road still runs through the middle of the picture, on both sides of its centre
    // line (where the level's gems lie).
    auto roadBetween = [&](int x0, int x1, int y) {
        for (int x = x0; x < x1; ++x)
            if (ChromaDistance(at(x, y), road) < 0.03f) return true;
        return false;
    };
    EXPECT_TRUE(roadBetween(Width / 4, Width / 2 - 16, Height / 3));
    EXPECT_TRUE(roadBetween(Width / 2 + 16, Width * 3 / 4, Height / 3));
}
