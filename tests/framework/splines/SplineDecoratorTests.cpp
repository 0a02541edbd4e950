/*
 * Checks how copies of a template object are spread along a Bezier spline and kept as children of
 * the decorator. The fixture builds a straight spline, a template with one child and a decorator
 * that stands off the spline, so positions can be worked out by hand. Tests set a frequency, call
 * Redraw and then read the items or the child count. Redraw replaces the former copies, while
 * Clear empties the decorator but spares a template that lives below it.
 */
#include "framework/splines/SplineDecorator.h"

#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "tests/framework/splines/SplineTestSupport.h"

using namespace Corvane::Splines::Components;
using PointMode = Corvane::Splines::Constants::BezierControlPointMode;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

namespace {

class SplineDecoratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        spline = GameObject::Create("Spline")->AddComponent<BezierSpline>();
        // Evenly spaced points along x: GetPoint(t) = (3t, 0, 0).
        spline->SetPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {PointMode::Free, PointMode::Free});
        prefab = GameObject::Create("Lamp");
        // The child lets a test see that a copy brings the template's hierarchy along.
        GameObject::Create("Bulb", &prefab->GetTransform());
        decoratorObject = GameObject::Create("Decorator");
        // The offset of 5 in z keeps local and world positions apart, so mixing them up would
        // show.
        decoratorObject->GetTransform().SetPosition({0, 0, 5});
        decorator = decoratorObject->AddComponent<SplineDecorator>(spline, &prefab->GetTransform());
    }

    std::vector<float> ItemXs() const {
        std::vector<float> xs;
        // The decorator is moved along z only, so local x equals the x on the spline.
        for (const auto& item : decorator->Items()) xs.push_back(item->LocalPosition().x);
        return xs;
    }

    Engine::Runtime runtime;
    BezierSpline* spline = nullptr;
    GameObject* prefab = nullptr;
    GameObject* decoratorObject = nullptr;
    SplineDecorator* decorator = nullptr;
};

TEST_F(SplineDecoratorTest, SpreadsItemsEvenlyOverAnOpenSpline) {
    struct Case {
        int frequency;
        std::vector<float> xs;
    };
    // With n items on an open spline the step is 1 / (n - 1): for 5 that is 0.25, or 0.75 in x. A
    // single item sits at the start. Going from 5 down to 2 also shows that surplus copies are
    // removed.
    for (const Case& c : {Case{1, {0.0f}}, Case{5, {0.0f, 0.75f, 1.5f, 2.25f, 3.0f}}, Case{2, {0.0f, 3.0f}}}) {
        decorator->SetFrequency(c.frequency);
        decorator->Redraw();
        ASSERT_EQ(c.xs.size(), decorator->Items().size());
        EXPECT_EQ(static_cast<int>(c.xs.size()), decoratorObject->GetTransform().ChildCount());
        const auto xs = ItemXs();
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(c.xs[i], xs[i], 1e-4f);
    }
    // The last case left two items, so index 1 is the one at the end of the spline, t = 1.
    const Transform& item = *decorator->Items()[1];
    ExpectNearVector({3, 0, 0}, item.Position());
    ExpectNearVector({0, 0, -5}, item.LocalPosition() - Vector3(3, 0, 0));
    ExpectNearVector({1, 0, 0}, item.Forward());
    EXPECT_EQ("Unselectable", item.GetGameObject().Tag());
    EXPECT_EQ(1, item.ChildCount());
}

TEST_F(SplineDecoratorTest, LoopedSplineLeavesTheLastGapOpen) {
    spline->SetLoop(true);
    decorator->SetFrequency(5);
    decorator->Redraw();
    ASSERT_EQ(5u, decorator->Items().size());
    // On a loop t = 1 is the same place as t = 0, so the step is 1 / 5 and the last item stands at
    // t = 0.8.
    for (int a = 0; a < 5; ++a)
        ExpectNearVector(spline->GetPoint(0.2f * static_cast<float>(a)), decorator->Items()[a]->Position());
}

TEST_F(SplineDecoratorTest, RebuildsWhenACopyWasDestroyedAndClearsEverythingBelowIt) {
    decorator->SetFrequency(3);
    decorator->Redraw();
    // The object is destroyed at once, so the decorator still lists a dead item when Redraw runs.
    // Nothing else has changed since the first Redraw.
    Engine::Object::DestroyImmediate(&decorator->Items()[1]->GetGameObject());
    decorator->Redraw();
    EXPECT_EQ(3u, decorator->Items().size());
    for (const auto& item : decorator->Items()) EXPECT_TRUE(item.IsAlive());
    EXPECT_EQ(3, decoratorObject->GetTransform().ChildCount());

    // Inactive objects below the decorator go too.
    decorator->Items()[0]->GetGameObject().SetActive(false);
    GameObject::Create("Stray", &decoratorObject->GetTransform())->SetActive(false);
    decorator->Clear();
    EXPECT_TRUE(decorator->Items().empty());
    EXPECT_EQ(0, decoratorObject->GetTransform().ChildCount());
}

TEST_F(SplineDecoratorTest, KeepsATemplateThatLivesBelowIt) {
    prefab->GetTransform().SetParent(&decoratorObject->GetTransform());
    prefab->SetActive(false);
    decorator->SetFrequency(2);
    decorator->Redraw();
    // Two copies plus the template itself, which is also a child here.
    EXPECT_EQ(3, decoratorObject->GetTransform().ChildCount());
    decorator->Clear();
    ASSERT_EQ(1, decoratorObject->GetTransform().ChildCount());
    EXPECT_EQ(&prefab->GetTransform(), decoratorObject->GetTransform().GetChild(0));
}

TEST_F(SplineDecoratorTest, RedrawsOnItsFirstFrameOnlyWithoutRealtimeMode) {
    // The fixture's decorator uses the default arguments and creates nothing during a frame. The
    // one below turns both trailing flags off and places its 4 copies on its first frame.
    runtime.RunFrames(1);
    EXPECT_TRUE(decorator->Items().empty());

    auto* once = GameObject::Create("Once")->AddComponent<SplineDecorator>(spline, &prefab->GetTransform(), 4, false,
                                                                           false);
    runtime.RunFrames(1);
    EXPECT_EQ(4u, once->Items().size());
}

TEST_F(SplineDecoratorTest, DoesNothingWithoutSplineTemplateOrFrequency) {
    // Each Redraw lacks one thing: first the frequency is 0 with a template set, then the template
    // is null with a usable frequency.
    decorator->SetFrequency(0);
    decorator->Redraw();
    decorator->SetFrequency(3);
    decorator->SetPrefab(nullptr);
    decorator->Redraw();
    EXPECT_TRUE(decorator->Items().empty());
    EXPECT_EQ(0, decoratorObject->GetTransform().ChildCount());
}

} // namespace
