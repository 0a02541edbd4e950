/*
 * Checks the transform helpers for position, scale, rotation, anchored position and child removal.
 * The tests work on a child under a parent placed away from the origin, so a helper that mixed up
 * world and local space would give visibly different numbers. Steps within a test are cumulative:
 * each expected value follows from the one before it. Child removal is observed through the
 * destruction list of the base fixture.
 */
#include "SceneTestFixture.h"

#include "framework/extensions/scene/TransformExtensions.h"

#include "engine/app/Application.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

using Corvane::Extensions::TransformExtensions;
using namespace SceneTesting;
using Engine::Vector3;

namespace {

class TransformExtensionsTest : public SceneTest {
protected:
    TransformExtensionsTest() { parent.SetPosition({10.0f, 20.0f, 30.0f}); }
    // Must stay declared before the child, whose initializer passes this transform as its parent.
    Engine::Transform& parent = Engine::GameObject::Create("parent")->GetTransform();
    Engine::Transform& transform = Engine::GameObject::Create("child", &parent)->GetTransform();
};

TEST_F(TransformExtensionsTest, PositionHelpersReplaceOrAddSomeCoordinates) {
    transform.SetLocalPosition({1.0f, 2.0f, 3.0f});
    TransformExtensions::SetX(transform, 0.0f);
    // The world position was (10+1, 20+2, 30+3) = (11, 22, 33), and only x is replaced.
    ExpectNear(transform.Position(), {0.0f, 22.0f, 33.0f});
    TransformExtensions::SetXZ(transform, 5.0f, 6.0f);
    ExpectNear(transform.Position(), {5.0f, 22.0f, 6.0f});
    TransformExtensions::AddXY(transform, 1.0f, -2.0f);
    ExpectNear(transform.Position(), {6.0f, 20.0f, 6.0f});
    TransformExtensions::SetLocalY(transform, 7.0f);
    // World (6, 20, 6) minus the parent's (10, 20, 30) gives local (-4, 0, -24); then y becomes 7.
    ExpectNear(transform.LocalPosition(), {-4.0f, 7.0f, -24.0f});
    TransformExtensions::AddLocalXY(transform, 4.0f, 1.0f);
    TransformExtensions::AddLocalZ(transform, 4.0f);
    // From (-4, 7, -24), adding 4 to x, 1 to y and 4 to z.
    ExpectNear(transform.LocalPosition(), {0.0f, 8.0f, -20.0f});
    TransformExtensions::SetLocalXZ(transform, 1.0f, 2.0f);
    ExpectNear(transform.LocalPosition(), {1.0f, 8.0f, 2.0f});
}

TEST_F(TransformExtensionsTest, ScaleHelpersWorkOnTheLocalScale) {
    transform.SetLocalScale({1.0f, 1.0f, 5.0f});
    TransformExtensions::SetScaleXY(transform, 2.0f, 3.0f);
    EXPECT_EQ(transform.LocalScale(), Vector3(2.0f, 3.0f, 5.0f));
    // The scale is not uniform here, and the single number returned is its x component.
    EXPECT_EQ(TransformExtensions::GetScale(transform), 2.0f);
    TransformExtensions::SetScale(transform, 4.0f);
    EXPECT_EQ(transform.LocalScale(), Vector3(4.0f));
    TransformExtensions::SetScaleZ(transform, 1.0f);
    EXPECT_EQ(transform.LocalScale(), Vector3(4.0f, 4.0f, 1.0f));
}

TEST_F(TransformExtensionsTest, RotationSettersKeepTheOtherAnglesAsReadBack) {
    TransformExtensions::SetRotation(transform, 10.0f, 0.0f, 20.0f);
    TransformExtensions::SetRotationY(transform, 90.0f);
    ExpectNear(TransformExtensions::GetRotation(transform), {10.0f, 90.0f, 20.0f});
    TransformExtensions::AddRotationZ(transform, -30.0f);
    // 20 - 30 is -10, which reads back as 350 because the angles come back wrapped into positive
    // degrees.
    ExpectNear(TransformExtensions::GetRotation(transform), {10.0f, 90.0f, 350.0f});
    EXPECT_NEAR(TransformExtensions::GetRotationZ(transform), 350.0f, 1e-3f);

    parent.SetEulerAngles({0.0f, 45.0f, 0.0f});
    TransformExtensions::SetLocalRotation(transform, {0.0f, 0.0f, 0.0f});
    // With a local rotation of zero, the world angle is the parent's 45 degrees.
    EXPECT_NEAR(TransformExtensions::GetRotationY(transform), 45.0f, 1e-3f);
    TransformExtensions::AddLocalRotation(transform, {5.0f, 10.0f, 15.0f});
    TransformExtensions::AddLocalRotationY(transform, 10.0f);
    // y has been added to twice, 10 and then 10 more, while x and z got a single addition.
    ExpectNear(TransformExtensions::GetLocalRotation(transform), {5.0f, 20.0f, 15.0f});
    TransformExtensions::SetLocalRotationXY(transform, 0.0f, 0.0f);
    ExpectNear(TransformExtensions::GetLocalRotation(transform), {0.0f, 0.0f, 15.0f});
    TransformExtensions::SetRotationX(transform, 30.0f);
    EXPECT_NEAR(TransformExtensions::GetRotationX(transform), 30.0f, 1e-3f);
}

TEST_F(TransformExtensionsTest, AnchoredHelpersKeepTheOtherCoordinate) {
    auto& rect = Engine::RectTransform::Of(transform.GetGameObject());
    rect.SetAnchoredPosition({3.0f, 4.0f});
    TransformExtensions::SetAnchoredX(rect, 10.0f);
    EXPECT_EQ(rect.AnchoredPosition(), Engine::Vector2(10.0f, 4.0f));
    TransformExtensions::SetAnchoredY(rect, -1.0f);
    EXPECT_EQ(rect.AnchoredPosition(), Engine::Vector2(10.0f, -1.0f));
    TransformExtensions::SetAnchoredXY(rect, 0.0f, 0.0f);
    EXPECT_EQ(rect.AnchoredPosition(), Engine::Vector2(0.0f, 0.0f));
}

TEST_F(TransformExtensionsTest, RemoveChildrenWaitsForTheEndOfTheFrameOutsideTheEditor) {
    Engine::GameObject* list = ParentWithThreeChildren();
    TransformExtensions::RemoveChildren(list->GetTransform());
    // Outside the editor the children are still there after the call; the frame that follows
    // destroys them.
    EXPECT_TRUE(destroyed.empty());
    Frame(0.1);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(list->GetTransform().ChildCount(), 0);

    destroyed.clear();
    Engine::Application::SetIsEditor(true);
    Engine::GameObject* other = ParentWithThreeChildren();
    TransformExtensions::RemoveChildren(other->GetTransform());
    // No frame runs in between, so in the editor the children must be gone when the call returns.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"c", "b", "a"}));
    // The flag is set through a static call and not on the fixture, so it is put back for whatever
    // runs next.
    Engine::Application::SetIsEditor(false);
}

} // namespace
