/*
 * Drags and positions a scrolling list and checks where its content comes to rest. The content
 * hangs from the viewport's top, so its anchored y is the distance scrolled: 0 at the top and 1200
 * - 400 = 800 at the end. Drag sends pointer moves with a frame after each, and the tests then run
 * more frames to let inertia or the spring act. Another test checks the smoothing function on its
 * own.
 */
#include "UiTestFixture.h"

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>

using namespace Engine;

namespace {

// A vertical list: viewport 400x400 at the centre, content 400x1200 pinned to the viewport's top.
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& view = ImageElement("View", canvas->GetTransform(), {0, 0}, {400, 400});
        view.GetGameObject().AddComponent<RectMask2D>();
        viewport = &view.GetRectTransform();
        scroll = view.GetGameObject().AddComponent<ScrollRect>();
        content = &Element("Content", viewport->GetTransform(), {0, 0}, {0, 1200});
        // Anchored along the whole top edge: a size delta of 0 in x gives the content the
        // viewport's width of 400.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->Content = content;
        scroll->Viewport = viewport;
        scroll->Horizontal = false;
    }
    // canvasDy is in canvas units and is halved for screen pixels. The frame after each move lets
    // time pass, without which a drag would have no speed. The release repeats the last position,
    // so it adds no movement.
    void Drag(float canvasDy, int steps) {
        Vector2 start = Screen({0, 0});
        Pointer(true, start);
        for (int i = 1; i <= steps; ++i) {
            Pointer(true, start + Vector2(0, canvasDy * 0.5f * i / steps));
            runtime->RunFrame();
        }
        Pointer(false, start + Vector2(0, canvasDy * 0.5f));
    }
    ScrollRect* scroll = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollTest, NormalisedPositionMapsTheContentRange) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f); // showing the top
    scroll->SetVerticalNormalizedPosition(0.0f);
    // The normalised position runs against the scroll: y = (1 - n) * 800, so 0.25 gives 600.
    EXPECT_NEAR(content->AnchoredPosition().y, 800.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->AnchoredPosition().y, 600.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4f);
    // Moving the content by hand reads back at once.
    content->GetTransform().SetLocalPosition(content->GetTransform().LocalPosition() + Vector3(0, -200, 0));
    // 600 - 200 leaves 400, half of the range.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollTest, InertiaCoastsAndSettles) {
    Drag(300, 5); // upwards: towards the content's end
    // The drag starts where it crossed the threshold (the first step, 60 units in).
    float released = content->AnchoredPosition().y;
    EXPECT_NEAR(released, 240.0f, 1.0f);
    EXPECT_GT(scroll->Velocity().y, 100.0f);
    runtime->RunFrames(10);
    float coasted = content->AnchoredPosition().y;
    EXPECT_GT(coasted, released);
    // Long enough for the speed to drop to exactly zero, so the two positions below can be
    // compared without a tolerance.
    runtime->RunFrames(600);
    EXPECT_EQ(scroll->Velocity(), Vector2(0.0f));
    float settled = content->AnchoredPosition().y;
    runtime->RunFrames(5);
    EXPECT_EQ(content->AnchoredPosition().y, settled);
    EXPECT_LE(settled, 800.0f + 1e-3f);
}

TEST_F(ScrollTest, ElasticSpringsBackAndUnrestrictedDoesNot) {
    Drag(-200, 4); // downwards past the top
    EXPECT_LT(content->AnchoredPosition().y, 0.0f);
    // Without resistance the content would follow the pointer; past the edge it lags behind.
    EXPECT_GT(content->AnchoredPosition().y, -200.0f); // resisted
    runtime->RunFrames(120);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.01f);

    scroll->Movement = ScrollRect::MovementType::Unrestricted;
    // Otherwise the content would coast on after the release and miss the expected position.
    scroll->Inertia = false;
    Drag(-200, 4);
    runtime->RunFrames(60);
    EXPECT_NEAR(content->AnchoredPosition().y, -150.0f, 1.0f); // the first step went into the threshold
}

TEST_F(ScrollTest, ClampedStaysInside) {
    scroll->Movement = ScrollRect::MovementType::Clamped;
    Drag(-300, 3);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f);
    // Far more than the range of 800, so only clamping can stop it there.
    Drag(3000, 3);
    runtime->RunFrames(60);
    EXPECT_NEAR(content->AnchoredPosition().y, 800.0f, 1e-3f);
}

TEST_F(ScrollTest, ClippedItemsAreNotHit) {
    auto& item = ImageElement("Item", content->GetTransform(), {0, 0}, {400, 100});
    item.GetRectTransform().SetAnchors({0.5f, 1}, {0.5f, 1});
    // The content's top is at 200, so the item lies at 200 - 700 = -500, while the viewport ends
    // at -200.
    item.GetRectTransform().SetAnchoredPosition({0, -700}); // below the viewport
    Canvas::ForceUpdateCanvases();
    auto hits = RaycastAll(Screen({0, -210}));
    for (auto& h : hits) EXPECT_NE(h.Object, &item.GetGameObject());
    scroll->SetVerticalNormalizedPosition(0.5f); // content up by 400: the item moves into view
    Canvas::ForceUpdateCanvases();
    // 400 further up the item is at -100, inside the viewport and under this point.
    hits = RaycastAll(Screen({0, -100}));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().Object, &item.GetGameObject());
}

TEST(SmoothDampTest, ReachesTargetWithoutOvershoot) {
    // v carries the speed from one call to the next and has to start at 0. The 200 steps cover
    // about 3.3 seconds, many times the smoothing time of 0.1.
    float v = 0, x = 0;
    for (int i = 0; i < 200; ++i) {
        x = SmoothDamp(x, 10.0f, v, 0.1f, 1.0f / 60.0f);
        EXPECT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
}

} // namespace
