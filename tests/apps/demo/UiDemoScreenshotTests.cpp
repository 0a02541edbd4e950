#include "apps/demo/UiDemo.h"
#include "engine/app/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace Engine;

namespace {

float Distance(const Color& a, const Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// The demo executable draws the UI scene under a real GL context; the test builds the same
// scene headless to learn where each probe is, then reads the picture there.
class UiDemoScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        path = (std::filesystem::temp_directory_path() / "critterhold_demo_ui.png").string();
        std::filesystem::remove(path);
        std::string command = std::string(CRITTERHOLD_DEMO_EXECUTABLE) + " ui --screenshot " + path + " --frames 10";
        exitCode = std::system(command.c_str());
        picture = Texture2D::Load(path);
    }
    static void TearDownTestSuite() {
        picture.reset();
        std::filesystem::remove(path);
    }
    void SetUp() override {
        ASSERT_EQ(exitCode, 0) << "the demo failed (is there a display?)";
        ASSERT_NE(picture, nullptr);
        runtime = std::make_unique<Runtime>();
        Screen::SetSize(540, 960);
        RenderSystem::Current();
        probes = Demo::BuildUiScene();
    }
    static Color At(int x, int yUp) { return picture->GetPixel(x, picture->Height() - 1 - yUp); }

    static inline std::string path;
    static inline int exitCode = -1;
    static inline std::shared_ptr<Texture2D> picture;
    std::unique_ptr<Runtime> runtime;
    std::vector<Demo::UiProbe> probes;
};

} // namespace

TEST_F(UiDemoScreenshot, ElementsShowTheirColoursWhereTheyAreLaidOut) {
    ASSERT_EQ(picture->Width(), 540);
    ASSERT_EQ(picture->Height(), 960);
    for (const auto& p : probes) {
        if (p.IsText) continue;
        Color actual = At(static_cast<int>(std::lround(p.Point.x)), static_cast<int>(std::lround(p.Point.y)));
        EXPECT_LT(Distance(actual, p.Expected), 0.06f)
            << p.Name << " at " << p.Point.x << "," << p.Point.y << ": " << actual.r << " " << actual.g << " " << actual.b;
    }
}

TEST_F(UiDemoScreenshot, LabelsInEveryLanguageHaveVisibleGlyphs) {
    for (const auto& p : probes) {
        if (!p.IsText) continue;
        int light = 0, total = 0;
        for (int y = static_cast<int>(p.Y0); y < static_cast<int>(p.Y1); ++y)
            for (int x = static_cast<int>(p.X0); x < static_cast<int>(p.X1); ++x) {
                Color c = At(x, y);
                ++total;
                if (c.r + c.g + c.b > 2.1f) ++light;
            }
        // Glyphs cover part of the box: neither blank nor a solid block.
        EXPECT_GT(light, 40) << p.Name;
        EXPECT_LT(light, total / 2) << p.Name;
    }
}
