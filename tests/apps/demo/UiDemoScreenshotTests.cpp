#include "apps/demo/UiDemo.h"
#include "engine/app/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Screen.h"
#include "tests/apps/demo/DemoScreenshotFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;
using DemoTest::Distance;

namespace {

struct UiScene {
    static constexpr const char* Mode = "ui";
    static constexpr int Frames = 10;
};

// The demo executable draws the UI scene under a real GL context; the test builds the same
// scene headless to learn where each probe is, then reads the picture there.
class UiDemoScreenshot : public DemoTest::DemoScreenshotFixture<UiScene> {
protected:
    void SetUp() override {
        DemoScreenshotFixture::SetUp();
        if (HasFatalFailure()) return;
        runtime = std::make_unique<Runtime>();
        Screen::SetSize(540, 960);
        RenderSystem::Current();
        probes = Demo::BuildUiScene();
    }

    std::unique_ptr<Runtime> runtime;
    std::vector<Demo::UiProbe> probes;
};

} // namespace

TEST_F(UiDemoScreenshot, ElementsShowTheirColoursWhereTheyAreLaidOut) {
    ASSERT_EQ(picture->Width(), 540);
    ASSERT_EQ(picture->Height(), 960);
    for (const auto& p : probes) {
        if (p.IsText) continue;
        Color actual = AtPoint(p.Point.x, p.Point.y);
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
