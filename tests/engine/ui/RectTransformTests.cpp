/*
 * Checks how anchors, pivot, size delta and anchored position combine into a rectangle, and how it
 * follows its parent. Most tests compare edges in the parent's local space, found by adding the
 * pivot-relative Rect() or local corners to LocalPosition(). The last one goes on to world corners
 * and screen points. Parents are mostly 400x200 with the origin at their centre, so their edges
 * lie at x -200 and 200 and y -100 and 100.
 */
#include "UiTestFixture.h"

using namespace Engine;

namespace {

// ExpectedMin is the lower left corner. Anchors are fractions of the parent, from {0, 0} at the
// bottom left to {1, 1} at the top right.
struct AnchorCase {
    Vector2 AnchorMin, AnchorMax, Pivot, SizeDelta, Anchored;
    Vector2 ExpectedMin, ExpectedSize; // in the parent's local space (parent 400x200, pivot centre)
};

class RectLayoutTest : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(RectLayoutTest, AnchorsPivotAndSizePlaceTheRectangle) {
    const auto& c = GetParam();
    auto& parent = Element("Parent", canvas->GetTransform(), {0, 0}, {400, 200});
    auto& child = Element("Child", parent.GetTransform(), {0, 0}, {10, 10});
    child.SetAnchors(c.AnchorMin, c.AnchorMax);
    child.SetPivot(c.Pivot);
    child.SetSizeDelta(c.SizeDelta);
    child.SetAnchoredPosition(c.Anchored);
    // LocalPosition is where the pivot sits. In the first case that is (10, 5), and half of 50x20
    // less gives the corner (-15, -5).
    Vector3 local = child.GetTransform().LocalPosition();
    UiRect r = child.Rect();
    EXPECT_NEAR(local.x + r.X, c.ExpectedMin.x, 1e-3f);
    EXPECT_NEAR(local.y + r.Y, c.ExpectedMin.y, 1e-3f);
    EXPECT_NEAR(r.Width, c.ExpectedSize.x, 1e-3f);
    EXPECT_NEAR(r.Height, c.ExpectedSize.y, 1e-3f);
    // Reading the position back must give what was set, whatever the anchors and pivot.
    EXPECT_EQ(child.AnchoredPosition(), c.Anchored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        // Centre anchors, centre pivot: the size delta is the size.
        AnchorCase{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 20}, {10, 5}, {-15, -5}, {50, 20}},
        // Stretched: the size delta shrinks the parent's span.
        AnchorCase{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-190, -95}, {380, 190}},
        // Top-left corner, pivot at the top-left: the anchored position is measured from it.
        AnchorCase{{0, 1}, {0, 1}, {0, 1}, {100, 40}, {10, -10}, {-190, 50}, {100, 40}},
        // Bottom edge stretched horizontally, pivot bottom.
        AnchorCase{{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 5}, {-200, -95}, {400, 30}}));

TEST_F(UiTest, ParentResizeKeepsChildAnchoredPositionAndStretch) {
    auto& parent = Element("Parent", canvas->GetTransform(), {0, 0}, {400, 200});
    auto& child = Element("Child", parent.GetTransform(), {0, 0}, {10, 10});
    child.SetAnchors({1, 1}, {1, 1});
    child.SetAnchoredPosition({-5, -5});
    auto& stretched = Element("Stretched", parent.GetTransform(), {0, 0}, {0, 0});
    stretched.SetAnchors({0, 0}, {1, 1});

    // The parent's top right corner moves to (300, 150). The child stays 5 units inside it, at x
    // 295, and the stretched one, with a size delta of 0, takes the full 600.
    parent.SetSizeDelta({600, 300});
    EXPECT_EQ(child.AnchoredPosition(), Vector2(-5, -5));
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, 295.0f, 1e-4f);
    EXPECT_NEAR(stretched.Size().x, 600.0f, 1e-4f);

    // Moving the Transform itself moves the rectangle.
    child.GetTransform().SetLocalPosition({100, 0, 0});
    // Measured from the anchor at x 300: 100 - 300 = -200.
    EXPECT_NEAR(child.AnchoredPosition().x, -200.0f, 1e-4f);
}

TEST_F(UiTest, ReparentingKeepsTheAnchoredPosition) {
    auto& a = Element("A", canvas->GetTransform(), {0, 0}, {400, 200});
    auto& b = Element("B", canvas->GetTransform(), {0, 0}, {100, 100});
    auto& child = Element("Child", a.GetTransform(), {0, 0}, {10, 10});
    child.SetAnchors({0, 0}, {0, 0});
    child.SetAnchoredPosition({20, 20});
    child.GetTransform().SetParent(&b.GetTransform(), false);
    // Brings the rectangle in line with its new parent before it is read. The bottom left anchor
    // is now at -50 instead of -200, so the child sits at -50 + 20 = -30.
    child.Sync();
    EXPECT_EQ(child.AnchoredPosition(), Vector2(20, 20));
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, -30.0f, 1e-4f);
}

TEST_F(UiTest, InsetFromParentEdgeAndOffsets) {
    auto& parent = Element("Parent", canvas->GetTransform(), {0, 0}, {400, 200});
    auto& child = Element("Child", parent.GetTransform(), {0, 0}, {10, 10});
    child.SetPivot({0.5f, 0.5f});
    // Each call sets one axis and leaves the other alone, so both results hold at the end. The top
    // edge lies at 100 - 30 = 70, the left one at -200 + 10 = -190.
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 30, 50);
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 80);
    Vector3 corners[4];
    child.GetLocalCorners(corners);
    Vector3 local = child.GetTransform().LocalPosition();
    // Parent spans x -200..200, y -100..100.
    EXPECT_NEAR(local.x + corners[0].x, -190.0f, 1e-4f);
    EXPECT_NEAR(local.y + corners[1].y, 70.0f, 1e-4f);
    EXPECT_NEAR(child.Size().x, 80.0f, 1e-4f);
    EXPECT_NEAR(child.Size().y, 50.0f, 1e-4f);

    // Lowering OffsetMin.x moves the left edge only, so the width grows from 80 to 90. corners and
    // local still hold the values from before, which the last check uses to find the edge 10
    // further left.
    child.SetOffsetMin({child.OffsetMin().x - 10, child.OffsetMin().y});
    EXPECT_NEAR(child.Size().x, 90.0f, 1e-4f);
    EXPECT_NEAR(local.x + corners[0].x - 10, child.GetTransform().LocalPosition().x + child.Rect().X, 1e-4f);
}

TEST_F(UiTest, OverlayWorldSpaceIsScreenPixels) {
    auto& rect = Element("E", canvas->GetTransform(), {200, 400}, {100, 50});
    Canvas::ForceUpdateCanvases();
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Centre of the screen (270, 480) + (200, 400) canvas units at scale 0.5.
    EXPECT_NEAR(corners[0].x, 270 + 100 - 25, 1e-3f);
    EXPECT_NEAR(corners[0].y, 480 + 200 - 12.5f, 1e-3f);
    Vector2 local;
    // This point is the centre of the element, where its pivot is, so the local point is zero.
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rect, {370, 680}, nullptr, local));
    EXPECT_NEAR(local.x, 0.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    // On the screen the element covers x 345 to 395 and y 667.5 to 692.5; the second point misses
    // it on the left.
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(rect, {350, 670}, nullptr));
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rect, {300, 670}, nullptr));
}

} // namespace
