/*
 * Checks how a canvas turns reference units into screen pixels, how canvases are ordered for
 * drawing, and how the safe area follows the screen. The expected numbers rest on a fixture screen
 * of 540 by 960 and a canvas of 1080 by 1920 units, which gives a scale of 0.5. After changing the
 * screen or render mode, the tests force a canvas update before reading the layout.
 */
#include "UiTestFixture.h"

#include "engine/scene/Camera.h"

using namespace Engine;

namespace {

// A match of 0 uses the width ratio alone and 1 the height ratio alone. Halfway between ratios 1
// and 0.5, a linear mean would give 0.75 instead of about 0.707.
TEST(CanvasScalerTest, ScaleFactorInterpolatesInLogSpace) {
    CanvasScaler scaler;
    scaler.MatchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({540, 960}), 0.5f);
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({1080, 1920}), 1.0f);
    // A wider screen: width ratio 1, height ratio 0.5; halfway in log space is 1/sqrt(2).
    scaler.MatchWidthOrHeight = 0.5f;
    EXPECT_NEAR(scaler.ComputeScaleFactor({1080, 960}), 0.70710678f, 1e-5f);
    scaler.MatchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({1080, 960}), 0.5f);
    // In this mode the screen size has no influence; the configured factor is returned.
    scaler.ScaleMode = CanvasScaleMode::ConstantPixelSize;
    scaler.ScaleFactor = 2;
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor({1080, 960}), 2.0f);
}

TEST_F(UiTest, CanvasCoversTheScreenInReferenceUnits) {
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(canvas->GetRectTransform().Size(), Vector2(1080, 1920));
    Screen::SetSize(1080, 1920);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    EXPECT_EQ(canvas->GetRectTransform().Size(), Vector2(1080, 1920));
    // A canvas drawn over the screen has its centre at half the pixel size, in world coordinates.
    EXPECT_EQ(canvas->GetTransform().Position(), Vector3(540, 960, 0));
}

TEST_F(UiTest, SortedRootsFollowSortingOrderThenCreation) {
    auto* popups = MakeCanvas("Popups", 20);
    auto* loader = MakeCanvas("Loader", 30);
    auto* bars = MakeCanvas("HealthBars", 10);
    auto* nested = GameObject::Create("Nested", &popups->GetTransform())->AddComponent<Canvas>();
    // This order has no effect until OverrideSorting is set below; then 5 places the nested canvas
    // before the health bars at 10.
    nested->SortingOrder = 5;
    auto roots = Canvas::SortedRoots();
    ASSERT_EQ(roots.size(), 4u); // the nested canvas draws with its parent
    EXPECT_EQ(roots[0], canvas);
    EXPECT_EQ(roots[1], bars);
    EXPECT_EQ(roots[2], popups);
    EXPECT_EQ(roots[3], loader);
    nested->OverrideSorting = true;
    roots = Canvas::SortedRoots();
    ASSERT_EQ(roots.size(), 5u);
    EXPECT_EQ(roots[1], nested);
}

TEST_F(UiTest, CameraCanvasFillsTheCameraView) {
    auto* camGo = GameObject::Create("Camera");
    auto* camera = camGo->AddComponent<Camera>();
    camera->FieldOfView = 90;
    canvas->RenderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->WorldCamera = camera;
    canvas->PlaneDistance = 10;
    Canvas::ForceUpdateCanvases();
    auto& rect = Element("E", canvas->GetTransform(), {0, 0}, {100, 100});
    Canvas::ForceUpdateCanvases();
    // The canvas centre projects onto the screen centre and its corners onto the screen corners.
    Vector3 corners[4];
    canvas->GetRectTransform().GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right, so these two fix the whole
    // projected rectangle.
    Vector3 ll = camera->WorldToScreenPoint(corners[0]), ur = camera->WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(ll.x, 0, 0.05f);
    EXPECT_NEAR(ll.y, 0, 0.05f);
    EXPECT_NEAR(ur.x, 540, 0.05f);
    EXPECT_NEAR(ur.y, 960, 0.05f);
    // At scale 0.5 the 100 unit element covers 50 pixels, 25 to each side of the centre. A point
    // 30 pixels to the right is therefore outside.
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(rect, {270, 480}, camera));
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rect, {270 + 30, 480}, camera));
}

TEST_F(UiTest, SafeAreaDefaultsToTheScreen) {
    EXPECT_EQ(Canvas::SafeArea(), (UiRect{0, 0, 540, 960}));
    Canvas::SetSafeArea({0, 40, 540, 880});
    EXPECT_EQ(Canvas::SafeArea(), (UiRect{0, 40, 540, 880}));
    // The override is static, so resetting it also keeps it from leaking into later tests.
    Canvas::ResetSafeArea();
    EXPECT_EQ(Canvas::SafeArea(), (UiRect{0, 0, 540, 960}));
}

} // namespace
