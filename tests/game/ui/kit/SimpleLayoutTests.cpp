/*
 * Checks where a SimpleLayout puts its children and what total length it reports. The fixture
 * wires the layout's fields by hand, the tests set axis and anchor and call Redraw(), and the
 * results are read back from world corners, so a position is judged as it ends up in the scene.
 * The settings are plain fields, so a change to them is followed by Redraw() before anything is
 * read.
 */
#include "game/ui/kit/SimpleLayout.h"

#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

// A 500 x 300 rectangle with three children 100, 60 and 80 along the axis, 10 apart.
class SimpleLayoutTest : public ::testing::Test {
protected:
    // The layout's rectangle, spacing and child list are assigned directly; the child order in the
    // list is the order along the axis.
    SimpleLayoutTest() {
        Engine::GameObject* object = Engine::GameObject::Create("Row");
        rect = &Engine::RectTransform::Of(*object);
        rect->SetSizeDelta({500.0f, 300.0f});
        layout = object->AddComponent<SimpleLayout>();
        layout->_rectTransform = rect;
        layout->_spacing = 10.0f;
        for (float size : {100.0f, 60.0f, 80.0f}) {
            Engine::GameObject* child = Engine::GameObject::Create("Child", &object->GetTransform());
            auto& childRect = Engine::RectTransform::Of(*child);
            childRect.SetSizeDelta({size, size});
            layout->_children.push_back(&childRect);
            children.push_back(&childRect);
        }
    }
    // The child's left (horizontal) or top (vertical) inset from its parent's edge.
    float Inset(int i, bool horizontal) const {
        // World y grows upwards, so the top inset is parent minus child while the left one is
        // child minus parent; both are positive inside the parent. Comparing corners keeps pivots
        // and anchors out of the result.
        Engine::Vector3 parent[4], child[4];
        rect->GetWorldCorners(parent);
        children[static_cast<size_t>(i)]->GetWorldCorners(child);
        // Corners: lower-left, upper-left, upper-right, lower-right.
        return horizontal ? child[0].x - parent[0].x : parent[1].y - child[1].y;
    }

    // A member, so that it exists before the constructor body creates objects.
    Engine::Runtime runtime;
    Engine::RectTransform* rect = nullptr;
    SimpleLayout* layout = nullptr;
    std::vector<Engine::RectTransform*> children;
};

// The anchor's row picks the share of the free length that goes in front: upper none, middle half,
// lower all; its column plays no part. Horizontally 500 - 260 = 240 is free, giving 0, 120 and
// 240; vertically 300 - 260 = 40 gives 0, 20 and 40.
TEST_F(SimpleLayoutTest, TheRowStartsByTheAnchorsRowFractionOnEitherAxis) {
    struct Case {
        SimpleLayout::Alignment Axis;
        Engine::TextAnchor Anchor;
        float FirstInset;
    };
    // Row length 100 + 10 + 60 + 10 + 80 = 260.
    for (const Case& c : {Case{SimpleLayout::Alignment::Horizontal, Engine::TextAnchor::UpperRight, 0.0f},
                          Case{SimpleLayout::Alignment::Horizontal, Engine::TextAnchor::MiddleLeft, 120.0f},
                          Case{SimpleLayout::Alignment::Horizontal, Engine::TextAnchor::LowerCenter, 240.0f},
                          Case{SimpleLayout::Alignment::Vertical, Engine::TextAnchor::UpperCenter, 0.0f},
                          Case{SimpleLayout::Alignment::Vertical, Engine::TextAnchor::MiddleCenter, 20.0f},
                          Case{SimpleLayout::Alignment::Vertical, Engine::TextAnchor::LowerRight, 40.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.Anchor));
        layout->_alignment = c.Axis;
        layout->_childAlignment = c.Anchor;
        layout->Redraw();
        bool horizontal = c.Axis == SimpleLayout::Alignment::Horizontal;
        EXPECT_FLOAT_EQ(layout->TotalSize(), 260.0f);
        EXPECT_NEAR(Inset(0, horizontal), c.FirstInset, 1e-3f);
        // Each child starts after the sizes and gaps before it: 100 + 10 = 110, then 110 + 60 + 10
        // = 180.
        EXPECT_NEAR(Inset(1, horizontal), c.FirstInset + 110.0f, 1e-3f);
        EXPECT_NEAR(Inset(2, horizontal), c.FirstInset + 180.0f, 1e-3f);
    }
}

TEST_F(SimpleLayoutTest, InactiveChildrenAreLeftOutAndKeepTheirPlace) {
    layout->_alignment = SimpleLayout::Alignment::Horizontal;
    layout->_childAlignment = Engine::TextAnchor::UpperLeft;
    layout->Redraw();
    // This is 110, the same place the third child takes below once the second is skipped.
    float before = Inset(1, true);
    children[1]->GetGameObject().SetActive(false);
    layout->Redraw();
    // 100 + 10 + 80: a skipped child takes its gap with it.
    EXPECT_FLOAT_EQ(layout->TotalSize(), 190.0f);
    EXPECT_NEAR(Inset(2, true), 110.0f, 1e-3f);
    EXPECT_NEAR(Inset(1, true), before, 1e-3f);
    EXPECT_EQ(layout->GetAxis(), 0);
    for (auto* child : children) child->GetGameObject().SetActive(false);
    layout->Redraw();
    // The gaps number one less than the active children, so an empty row gives 0 + (0 - 1) * 10, a
    // negative length rather than zero.
    EXPECT_FLOAT_EQ(layout->TotalSize(), -10.0f);
}

} // namespace
