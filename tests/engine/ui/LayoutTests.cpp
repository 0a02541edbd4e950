/*
 * Builds small groups of elements, forces a layout pass and checks where the children end up. The
 * vertical test rebuilds one list directly through LayoutRebuilder, the horizontal one updates all
 * canvases. Sizes are in canvas units, while world corners are in screen pixels at half scale.
 */
#include "UiTestFixture.h"

#include "engine/ui/Layout.h"
#include "engine/ui/LayoutRebuilder.h"

using namespace Engine;

namespace {

TEST_F(UiTest, VerticalGroupStacksChildrenAndFitterGrowsContent) {
    auto& list = Element("List", canvas->GetTransform(), {0, 0}, {300, 10});
    list.SetPivot({0.5f, 1});
    auto* group = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group->Padding = {10, 10, 20, 20};
    group->Spacing = 5;
    group->ChildControlWidth = true;
    group->ChildForceExpandWidth = true;
    list.GetGameObject().AddComponent<ContentSizeFitter>()->VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i) items.push_back(&Element("Item", list.GetTransform(), {0, 0}, {50, 100}));
    // An inactive item takes neither height nor spacing, so the expected height holds two items
    // and one gap: 245.
    items[1]->GetGameObject().SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);

    EXPECT_FLOAT_EQ(list.Size().y, 20 + 100 + 5 + 100 + 20);
    // Items are full width inside the padding, from the top.
    EXPECT_FLOAT_EQ(items[0]->Size().x, 280.0f);
    Vector3 c0[4], c2[4];
    items[0]->GetWorldCorners(c0);
    items[2]->GetWorldCorners(c2);
    Vector3 top[4];
    list.GetWorldCorners(top);
    EXPECT_NEAR(top[1].y - c0[1].y, 20 * 0.5f, 1e-3f); // world is screen pixels at scale 0.5
    // Corner 0 is the bottom left and corner 1 the top left: this is the gap between the two
    // active items.
    EXPECT_NEAR(c0[0].y - c2[1].y, 5 * 0.5f, 1e-3f);
}

TEST_F(UiTest, HorizontalGroupAlignsTheRow) {
    auto& row = Element("Row", canvas->GetTransform(), {0, 0}, {400, 100});
    auto* group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    group->Spacing = 10;
    group->ChildAlignment = TextAnchor::MiddleCenter;
    auto& a = Element("A", row.GetTransform(), {0, 0}, {100, 50});
    auto& b = Element("B", row.GetTransform(), {0, 0}, {50, 50});
    Canvas::ForceUpdateCanvases();
    // Row of 160 centred in 400: starts at 120 from the left edge (-200).
    Vector3 la = a.GetTransform().LocalPosition(), lb = b.GetTransform().LocalPosition();
    EXPECT_NEAR(la.x + a.Rect().X, -80.0f, 1e-3f);
    // The second child follows the first and the spacing: -80 + 100 + 10 = 30. LocalPosition is
    // the pivot, so Rect().X is added to reach the left edge.
    EXPECT_NEAR(lb.x + b.Rect().X, 30.0f, 1e-3f);
    EXPECT_NEAR(la.y, 0.0f, 1e-3f);
    EXPECT_EQ(group->PreferredSize(), Vector2(160, 50));
}

} // namespace
