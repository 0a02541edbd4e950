/*
 * Builds monster rigs from designs or bare types and checks their structure: the components on the
 * root, the markers and gun mounts, the names of the parts, and the growth from one size to the
 * next. Proportions are measured from the renderer's bounds at rest, before any clip has played.
 * The looks behind the rigs are checked too, so that each body plan and feature is used by some
 * monster, and invalid types and sizes must throw.
 */
#include "engine/animation/ClipPlayer.h"
#include "engine/app/Runtime.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/monsters/MonsterLooks.h"
#include "game/content/monsters/MonsterRig.h"
#include "tests/game/content/monsters/MonsterTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using namespace Game;

namespace {

// Lowest and highest point of everything the rig draws, in the root's space, at rest.
struct Extent {
    // Bottom and Top start inverted, lowest above highest, so an extent that was never measured
    // cannot pass for a real one.
    float Bottom = 1e9f, Top = -1e9f, Width = 0.0f;
};
// Takes the renderer's world bounds and subtracts the root's height, so the result does not depend
// on how high the root stands. Width is already a difference and needs no shift. A rotation or
// scale on the root is not undone.
Extent Measure(const MonsterRig& rig) {
    Extent e;
    Engine::Bounds b = rig.Renderer->WorldBounds();
    Engine::Vector3 origin = rig.Root->GetTransform().Position();
    e.Bottom = b.Min().y - origin.y;
    e.Top = b.Max().y - origin.y;
    e.Width = b.Size().x;
    return e;
}

} // namespace

// Every design, every size: the rig builds with what an evolution needs, stands on the ground,
// and grows from size to size.
TEST(MonsterRig, EveryDesignBuildsThreeGrowingEvolutions) {
    Engine::Runtime runtime;
    const auto& authored = MonsterTest::AuthoredMonsters();
    ASSERT_EQ(authored.Designs.size(), 38u);
    for (const MonsterSettingsData* design : authored.Designs) {
        SCOPED_TRACE(ToString(design->Type));
        // Starting at zero lets the first size pass the growth checks with any positive measure,
        // since 0 x 1.2 = 0. After that each size is held against the one before it in the same
        // design.
        float lastHeight = 0.0f, lastRadius = 0.0f, lastWidth = 0.0f;
        for (MonsterSize size : MonsterTest::Sizes) {
            SCOPED_TRACE(ToString(size));
            MonsterRig rig = BuildMonsterRig(*design, size);
            ASSERT_NE(rig.Root, nullptr);
            ASSERT_NE(rig.Renderer, nullptr);
            ASSERT_NE(rig.ClipPlayer, nullptr);
            ASSERT_NE(rig.Collider, nullptr);
            ASSERT_NE(rig.Model, nullptr);
            ASSERT_NE(rig.Head, nullptr);
            ASSERT_NE(rig.Muzzle, nullptr);
            EXPECT_EQ(rig.Root->Name(), ToString(design->Type) + ToString(size));
            EXPECT_EQ(rig.Renderer->GetGameObject().InstanceId(), rig.Root->InstanceId());
            EXPECT_EQ(rig.ClipPlayer->GetGameObject().InstanceId(), rig.Root->InstanceId());
            // A lookup by the skinned mesh type must find the rig's own renderer, so code that
            // knows only that type reaches the same object.
            EXPECT_EQ(rig.Root->GetComponent<Engine::SkinnedMeshRenderer>(), rig.Renderer);
            EXPECT_GE(rig.Renderer->Parts().size(), 2u); // a blob is a body and a face

            EXPECT_GT(rig.ColliderRadius, 0.0f);
            EXPECT_FLOAT_EQ(rig.Collider->Radius(), rig.ColliderRadius);
            // The radius is set but the collider arrives switched off, so whoever uses the rig has
            // to enable it.
            EXPECT_FALSE(rig.Collider->IsEnabled());
            // The sizes differ in the parts under the root and not in its scale, which stays one
            // for all three.
            EXPECT_EQ(rig.Root->GetTransform().LocalScale(), Engine::Vectors::One);

            // Feet on the ground (flyers hover a little), head marker on top of the model, muzzle
            // in front.
            Extent e = Measure(rig);
            // The permitted hover grows with the rig: at a height of 1.5 the gap under a flyer
            // must be above 0 and below 0.45.
            if (FindMonsterLook(design->Type)->Plan == BodyPlan::Flyer) {
                EXPECT_GT(e.Bottom, 0.0f);
                EXPECT_LT(e.Bottom, 0.3f * rig.Height);
            } else {
                EXPECT_NEAR(e.Bottom, 0.0f, 0.03f);
            }
            // This local position can be compared with e.Top, which is measured from the root,
            // only while the marker hangs directly under an unscaled root.
            const Engine::Vector3 head = rig.Head->LocalPosition();
            EXPECT_GT(head.y, 0.3f);
            EXPECT_NEAR(head.y, e.Top, 1e-3f);
            EXPECT_FLOAT_EQ(rig.Height, head.y);
            EXPECT_GT(rig.Muzzle->LocalPosition().z, 0.0f);
            EXPECT_GT(rig.Muzzle->LocalPosition().y, 0.0f);
            EXPECT_LT(rig.Muzzle->LocalPosition().y, head.y);

            ASSERT_EQ(rig.GunMounts.size(), 2u);
            // The order of the mounts matters: negative x comes first, positive x second. World
            // positions will do because the test has not moved the root.
            EXPECT_LT(rig.GunMounts[0]->Position().x, 0.0f);
            EXPECT_GT(rig.GunMounts[1]->Position().x, 0.0f);
            // Gun size and monster size are separate enums, so they are compared by number and
            // must keep the same order.
            EXPECT_EQ(ToInt(rig.GunSize), ToInt(size));

            // Sizes clearly grow: at least a fifth taller and wider each step.
            EXPECT_GT(rig.Height, lastHeight * 1.2f);
            EXPECT_GT(rig.ColliderRadius, lastRadius * 1.2f);
            EXPECT_GT(e.Width, lastWidth * 1.2f);
            lastHeight = rig.Height, lastRadius = rig.ColliderRadius, lastWidth = e.Width;
            // Each rig goes before the next is built, so the 38 x 3 = 114 rigs do not pile up in
            // the scene.
            Engine::Object::Destroy(rig.Root);
        }
    }
}

TEST(MonsterRig, LooksUseEveryBodyPlanAndFeature) {
    std::set<BodyPlan> plans;
    // Collects the feature flags of all looks with a bitwise or, so a feature passes as soon as
    // one monster has it.
    uint32_t features = 0;
    for (MonsterType type : EnumMembers<MonsterType>()) {
        if (type == MonsterType::Unknown) continue;
        const MonsterLook* look = FindMonsterLook(type);
        ASSERT_NE(look, nullptr) << ToString(type);
        plans.insert(look->Plan);
        features |= static_cast<uint32_t>(look->Features);
    }
    // The set drops repeats, so five means that five different body plans are in use.
    EXPECT_EQ(plans.size(), 5u);
    for (Feature f : {Feature::Ears, Feature::Horns, Feature::Wings, Feature::Tail, Feature::Petals, Feature::Shell})
        EXPECT_TRUE(features & static_cast<uint32_t>(f));
}

TEST(MonsterRig, PartsAreNamedForTheClipsAndBuiltUnderTheParent) {
    Engine::Runtime runtime;
    Engine::GameObject* parent = Engine::GameObject::Create("Container");
    MonsterRig cat = BuildMonsterRig(MonsterType::Cat, MonsterSize::Medium, &parent->GetTransform());
    EXPECT_EQ(cat.Root->GetTransform().Parent(), &parent->GetTransform());
    Engine::Transform& root = cat.Root->GetTransform();
    // Parts are found by their path from the root, so renaming one or moving it under another
    // parent breaks the lookup.
    for (const char* path : {"Model", "Model/Body", "Model/Body/Head", "Model/Body/Tail", "Model/LegFL", "Model/LegBR",
                             "HeadPoint", "ShotPoint"})
        EXPECT_NE(root.Find(path), nullptr) << path;
    EXPECT_EQ(root.Find("Model/Body/WingL"), nullptr); // cats have no wings

    MonsterRig bat = BuildMonsterRig(MonsterType::Bat, MonsterSize::Small);
    EXPECT_NE(bat.Root->GetTransform().Find("Model/Body/WingL"), nullptr);
    MonsterRig spider = BuildMonsterRig(MonsterType::Spider, MonsterSize::Large);
    // Leg pairs are numbered from zero, which makes Leg3 the fourth.
    EXPECT_NE(spider.Root->GetTransform().Find("Model/Leg3R"), nullptr); // four pairs
}

TEST(MonsterRig, RefusesATypeWithoutALookAndASizeOutOfRange) {
    Engine::Runtime runtime;
    // Unknown is a member without a look, 99 is no member at all, and size 3 is one past the last
    // size.
    EXPECT_THROW(BuildMonsterRig(MonsterType::Unknown, MonsterSize::Small), std::invalid_argument);
    EXPECT_THROW(BuildMonsterRig(static_cast<MonsterType>(99), MonsterSize::Small), std::invalid_argument);
    EXPECT_THROW(BuildMonsterRig(MonsterType::Cat, static_cast<MonsterSize>(3)), std::invalid_argument);
}
