/*
 * Moves and resizes a row under a list and checks the rectangle at half time. Helpers add a tween
 * to the row, give it values and a one-second duration, then set its time directly, without
 * running frames. Later checks in a test build on the rectangle left by earlier ones.
 */
#include "TweenTestFixture.h"

#include "framework/animation/tweens/RectTransformTweens.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace Corvane::Animation;
using namespace TweenTesting;
using Engine::Vector2;

namespace {

class RectTransformTweensTest : public TweenTest {
protected:
    // The body may use rect although it is declared further down, because members are initialised
    // before the body runs.
    RectTransformTweensTest() {
        rect.SetAnchoredPosition({10.0f, 20.0f});
        rect.SetSizeDelta({100.0f, 50.0f});
    }
    // Plays one second from start to end and stops half-way.
    template <class T>
    T* HalfWay(T* tween) {
        tween->SetTarget(&rect);
        tween->SetTimings(1.0f, 0.0f);
        tween->UpdateTime(0.5f);
        return tween;
    }
    template <class T>
    T* FloatTween(float start, float end) {
        T* tween = element->AddComponent<T>();
        tween->SetValue(start, end);
        return HalfWay(tween);
    }

    // Order matters here: the row is created under the list, and each rectangle reference is taken
    // from an object declared above it.
    Engine::GameObject* parent = Engine::GameObject::Create("list");
    Engine::RectTransform& parentRect = Engine::RectTransform::Of(*parent);
    Engine::GameObject* element = Engine::GameObject::Create("row", &parent->GetTransform());
    Engine::RectTransform& rect = Engine::RectTransform::Of(*element);
};

TEST_F(RectTransformTweensTest, VectorTweensMoveBothAxes) {
    auto* move = element->AddComponent<TweenAnchoredPosition>();
    move->SetValues({0.0f, 0.0f}, {100.0f, -40.0f});
    HalfWay(move);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(50.0f, -20.0f));
    EXPECT_EQ(move->GetSceneObject(), element);

    auto* size = element->AddComponent<TweenSize>();
    size->SetValues({0.0f, 10.0f}, {200.0f, 30.0f});
    HalfWay(size);
    EXPECT_EQ(rect.SizeDelta(), Vector2(100.0f, 20.0f));
}

TEST_F(RectTransformTweensTest, SingleAxisTweensKeepTheOtherAxis) {
    FloatTween<TweenAnchoredPositionX>(0.0f, 30.0f);
    // Only x moves, to 15; y keeps the 20 from the constructor. The next tween must in turn leave
    // that 15 alone.
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(15.0f, 20.0f));
    FloatTween<TweenAnchoredPositionY>(0.0f, -30.0f);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(15.0f, -15.0f));
    FloatTween<TweenWidth>(0.0f, 300.0f);
    EXPECT_EQ(rect.SizeDelta(), Vector2(150.0f, 50.0f));
    FloatTween<TweenHeight>(0.0f, 10.0f);
    EXPECT_EQ(rect.SizeDelta(), Vector2(150.0f, 5.0f));
}

TEST_F(RectTransformTweensTest, HeightMarksTheParentLayoutOnlyWhenAsked) {
    Engine::UiSystem::Current();
    // Marks made during setup would make the first check fail, so they are dropped before any
    // tween runs.
    Engine::LayoutRebuilder::ClearMarks();
    FloatTween<TweenHeight>(0.0f, 10.0f);
    EXPECT_FALSE(Engine::LayoutRebuilder::HasMarks());
    auto* height = element->AddComponent<TweenHeight>();
    height->SetRedrawParent(true);
    height->SetValue(0.0f, 10.0f);
    HalfWay(height);
    EXPECT_TRUE(Engine::LayoutRebuilder::HasMarks());
    Engine::LayoutRebuilder::ClearMarks();
}

TEST_F(RectTransformTweensTest, AMissingTargetAppliesNothing) {
    // No target is set, and the tween must not fall back to the rectangle of its own object, which
    // would become 300 wide.
    auto* width = element->AddComponent<TweenWidth>();
    width->SetValue(0.0f, 300.0f);
    width->SetTimings(1.0f, 0.0f);
    width->RewindToEnd();
    EXPECT_EQ(width->GetSceneObject(), nullptr);
    EXPECT_EQ(rect.SizeDelta(), Vector2(100.0f, 50.0f));
}

} // namespace
