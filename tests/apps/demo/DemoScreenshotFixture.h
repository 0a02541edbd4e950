#pragma once
// The demo's own executable draws a picture of one of its scenes under a real GL context, once for
// a test suite; the tests then read that picture's pixels where they expect something.
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace DemoTest {

inline float Distance(const Engine::Color& a, const Engine::Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// Scene names the demo mode ("render", "ui") and how many frames it runs before the shot. Each
// scene has its own fixture type, so its own picture.
template <typename Scene>
class DemoScreenshotFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        path = (std::filesystem::temp_directory_path() / (std::string("critterhold_demo_") + Scene::Mode + ".png")).string();
        std::filesystem::remove(path);
        std::string command = std::string(CRITTERHOLD_DEMO_EXECUTABLE) + " " + Scene::Mode + " --screenshot " + path +
                              " --frames " + std::to_string(Scene::Frames);
        exitCode = std::system(command.c_str());
        picture = Engine::Texture2D::Load(path);
    }
    static void TearDownTestSuite() {
        picture.reset();
        std::filesystem::remove(path);
    }
    void SetUp() override {
        ASSERT_EQ(exitCode, 0) << "the demo failed (is there a display?)";
        ASSERT_NE(picture, nullptr);
    }

    // The pixel at (x, yUp) counted from the bottom left, as screen points are; the picture's rows
    // run from the top.
    static Engine::Color At(int x, int yUp) { return picture->GetPixel(x, picture->Height() - 1 - yUp); }
    // The pixel nearest to a screen point.
    static Engine::Color AtPoint(float x, float yUp) {
        return At(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(yUp)));
    }

    static inline std::string path;
    static inline int exitCode = -1;
    static inline std::shared_ptr<Engine::Texture2D> picture;
};

} // namespace DemoTest
