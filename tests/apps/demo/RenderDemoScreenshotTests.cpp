#include "apps/demo/RenderDemo.h"
#include "engine/app/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"
#include "tests/apps/demo/DemoScreenshotFixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace Engine;
using DemoTest::Distance;

namespace {

struct RenderScene {
    static constexpr const char* Mode = "render";
    static constexpr int Frames = 30;
};

// The demo's own executable draws its picture; the test builds the same scene without a
// window to learn where each probe lands on the screen, then reads those pixels.
class RenderDemoScreenshot : public DemoTest::DemoScreenshotFixture<RenderScene> {};

} // namespace

TEST_F(RenderDemoScreenshot, IsAFullPortraitPictureWithContent) {
    EXPECT_EQ(picture->Width(), 540);
    EXPECT_EQ(picture->Height(), 960);
    std::set<uint32_t> colours;
    for (int y = 0; y < picture->Height(); y += 4)
        for (int x = 0; x < picture->Width(); x += 4) {
            Color c = picture->GetPixel(x, y);
            colours.insert(static_cast<uint32_t>(c.r * 31) << 10 | static_cast<uint32_t>(c.g * 31) << 5 |
                           static_cast<uint32_t>(c.b * 31));
        }
    EXPECT_GT(colours.size(), 100u) << "the picture is (nearly) blank";
}

TEST_F(RenderDemoScreenshot, ObjectsShowTheirColoursWhereTheCameraProjectsThem) {
    Runtime runtime;
    Screen::SetSize(540, 960);
    RenderSystem::Current();
    auto probes = Demo::BuildRenderScene();
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    for (const auto& probe : probes) {
        Vector3 screen = camera->WorldToScreenPoint(probe.World);
        ASSERT_GT(screen.z, 0.0f) << probe.Name;
        ASSERT_TRUE(screen.x >= 0 && screen.x < 540 && screen.y >= 0 && screen.y < 960) << probe.Name << " is off screen";
        Color actual = AtPoint(screen.x, screen.y);
        // Lit by the sun and the ambient light, so near the material's colour, not equal to it.
        EXPECT_LT(Distance(actual, probe.Expected), 0.3f)
            << probe.Name << " at (" << screen.x << ", " << screen.y << ") is " << actual.r << " " << actual.g << " "
            << actual.b;
        // And nearer to its own colour than to any other probe's.
        for (const auto& other : probes) {
            if (Distance(other.Expected, probe.Expected) > 0.3f) {
                EXPECT_LT(Distance(actual, probe.Expected), Distance(actual, other.Expected)) << probe.Name << " vs " << other.Name;
            }
        }
    }
}

TEST_F(RenderDemoScreenshot, SkyAtTheTopAndTheOverlayBarOverIt) {
    // Just above the horizon: between the horizon's pale blue and the blue overhead.
    Color sky = picture->GetPixel(10, 5);
    EXPECT_GT(sky.b, sky.r + 0.1f);
    EXPECT_GT(sky.b, 0.85f);
    // The 2D overlay's green fill, near the top left.
    Color bar = picture->GetPixel(60, 60);
    EXPECT_GT(bar.g, 0.7f);
    EXPECT_LT(bar.r, 0.35f);
}
