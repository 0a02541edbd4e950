/*
 * Checks how position, rotation, scale and activity pass from parent to child, and how
 * reparenting, name searches and turning behave. The fixture links a parent and a child at the
 * start, and each test moves one of them and compares the other's world placement with values
 * worked out by hand. World placements are kept between reads, so several tests read, change
 * something higher up and read again. A turn of 90 degrees about y takes +z to +x and +x to -z,
 * which explains most expected values.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    // Must stay first: members are initialised in the order declared, and the objects below need a
    // running Runtime just as the two references need the objects.
    Runtime runtime;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->GetTransform());
    Transform& p = parent->GetTransform();
    Transform& c = child->GetTransform();
};

TEST_F(TransformTest, WorldPlacementComposesThroughTheParent) {
    p.SetPosition({10, 0, 0});
    p.SetEulerAngles({0, 90, 0});
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({0, 0, 1});
    ExpectNear(c.Position(), {12, 0, 0}); // forward of the parent is +x, scaled by 2
    ExpectNear(c.Forward(), {1, 0, 0});
    ExpectNear(c.LossyScale(), {2, 2, 2});
    // Setting a world position works back through the parent: the offset (0, 0, 4) turns into -4
    // along the parent's local x, and dividing by the scale of 2 gives -2.
    c.SetPosition({10, 0, 4});
    ExpectNear(c.LocalPosition(), {-2, 0, 0});
    ExpectNear(p.InverseTransformPoint(p.TransformPoint({1, 2, 3})), {1, 2, 3});
    // Directions are only rotated and keep length 1, while vectors are scaled too and come out
    // with length 2.
    ExpectNear(p.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(p.TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(p.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(p.Right(), {0, 0, -1});
    ExpectNear(p.Up(), {0, 1, 0});
}

// World placements are kept between reads: every change above a transform must reach it.
TEST_F(TransformTest, KeptWorldPlacementFollowsEveryChangeAbove) {
    GameObject* grandchild = GameObject::Create("grandchild", &c);
    Transform& g = grandchild->GetTransform();
    g.SetLocalPosition({0, 0, 1});
    // Each read between the changes makes the transform keep a placement that the next change must
    // invalidate.
    ExpectNear(g.Position(), {0, 0, 1});
    p.SetLocalPosition({5, 0, 0});
    ExpectNear(g.Position(), {5, 0, 1});
    // The grandchild's local +z now points along +x, so it sits at 5 + 1 = 6. With the root scaled
    // by 3 the offset triples: 5 + 3 = 8.
    c.SetLocalEulerAngles({0, 90, 0});
    ExpectNear(g.Position(), {6, 0, 0});
    ExpectNear(g.Forward(), {1, 0, 0});
    p.SetLocalScale({3, 3, 3});
    ExpectNear(g.Position(), {8, 0, 0});
    ExpectNear(g.InverseTransformPoint({8, 0, 0}), {0, 0, 0});

    GameObject* other = GameObject::Create("other");
    other->GetTransform().SetPosition({0, 10, 0});
    c.SetParent(&other->GetTransform(), false); // local values kept: the new parent's placement applies
    ExpectNear(g.Position(), {1, 10, 0});
    other->GetTransform().SetRotation(IdentityRotation());
    other->GetTransform().Translate({0, 1, 0});
    ExpectNear(g.Position(), {1, 11, 0});
    // Detaching with the world placement kept cuts the link, so the move of the old parent that
    // follows must no longer reach the grandchild.
    c.SetParent(nullptr, true);
    other->GetTransform().Translate({0, 1, 0});
    ExpectNear(g.Position(), {1, 11, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    p.SetPosition({5, 0, 0});
    GameObject* other = GameObject::Create("other");
    Transform& o = other->GetTransform();
    o.SetPosition({1, 1, 1});
    // Keeping the world placement rewrites the local position: 1 - 5 = -4 on x.
    o.SetParent(&p, true);
    ExpectNear(o.Position(), {1, 1, 1});
    ExpectNear(o.LocalPosition(), {-4, 1, 1});
    // Keeping the local values moves the object in the world instead: -4 now counts from the
    // origin, and back under the parent it gives 5 - 4 = 1.
    o.SetParent(nullptr, false);
    ExpectNear(o.Position(), {-4, 1, 1});
    o.SetParent(&p, false);
    ExpectNear(o.Position(), {1, 1, 1});
    EXPECT_EQ(o.Parent(), &p);
    // The fixture's child is already there, so the newcomer is appended at index 1.
    EXPECT_EQ(p.ChildCount(), 2);
    EXPECT_EQ(o.GetSiblingIndex(), 1);
    o.SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &o);
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
    LogCapture log;
    // Would close a loop in the hierarchy, so both existing links must stay as they were.
    p.SetParent(&c);
    EXPECT_EQ(p.Parent(), nullptr);
    EXPECT_EQ(c.Parent(), &p);
    EXPECT_TRUE(log.Contains(LogType::Error, "own descendant"));
}

TEST_F(TransformTest, FindsChildrenByNameAndPath) {
    GameObject* grandchild = GameObject::Create("leaf", &c);
    EXPECT_EQ(p.Find("child"), &c);
    EXPECT_EQ(p.Find("child/leaf"), &grandchild->GetTransform());
    // A plain name is matched against direct children only; going deeper takes a path with one
    // name per level.
    EXPECT_EQ(p.Find("leaf"), nullptr);
    EXPECT_EQ(p.Find("child/nope"), nullptr);
    EXPECT_EQ(p.Find(""), nullptr);
    EXPECT_TRUE(grandchild->GetTransform().IsChildOf(p));
    EXPECT_EQ(&grandchild->GetTransform().Root(), &p);
}

TEST_F(TransformTest, DeactivatingTheParentDeactivatesTheSubtree) {
    parent->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag was never cleared, so leaving the inactive parent is enough to make it
    // active again.
    c.SetParent(nullptr);
    EXPECT_TRUE(child->ActiveInHierarchy());
}

TEST_F(TransformTest, RotateAroundAndLookAt) {
    c.SetParent(nullptr);
    c.SetPosition({1, 0, 0});
    // A quarter turn about y carries +x to -z.
    c.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(c.Position(), {0, 0, -1});
    c.LookAt(Vector3(0, 0, 5));
    ExpectNear(c.Forward(), {0, 0, 1});
    // The object faces +z at z = -1, so moving 2 forward ends at z = 1.
    c.Translate({0, 0, 2});
    ExpectNear(c.Position(), {0, 0, 1});
}

} // namespace
