/*
 * Checks the monsters' animation clips at three levels: as assets loaded through the paths their
 * settings name, as bare curves sampled without a running engine, and as motion played on a rig
 * frame by frame. The curve checks find a channel by part path and property, sweep one axis of it
 * over the clip, and compare the extremes with thresholds scaled to the monster's size. Tests that
 * load or play use the fixture, which holds the runtime and resets the resources after each test;
 * the others build clips directly and need neither.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/app/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/monsters/MonsterContent.h"
#include "game/content/monsters/MonsterLooks.h"
#include "game/content/monsters/MonsterRig.h"
#include "tests/game/content/monsters/MonsterTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace Game;
using Engine::AnimationClip;
using Engine::ClipProperty;
using Engine::Vector3;

namespace {

// Kinds not named here fall through to Once, so a newly added looping kind has to be listed or its
// clip fails the wrap check.
Engine::WrapMode ExpectedWrap(MonsterAnimationType type) {
    if (type == MonsterAnimationType::Idle || type == MonsterAnimationType::Running) return Engine::WrapMode::Loop;
    if (type == MonsterAnimationType::Die) return Engine::WrapMode::ClampForever; // holds the last pose
    return Engine::WrapMode::Once;
}

// The result points into the clip's own channel list, so the clip must outlive it. Null means no
// such channel; the callers below dereference at once, so a renamed part crashes the test instead
// of failing an expectation.
const AnimationClip::Channel* FindChannel(const AnimationClip& clip, const std::string& part, ClipProperty property) {
    for (const auto& channel : clip.Channels())
        if (channel.Part == part && channel.Property == property) return &channel;
    return nullptr;
}

// The range a channel's axis covers over the clip.
struct Range {
    // Starts inside out, so the first sample replaces both ends.
    float Min = 1e9f, Max = -1e9f;
};
// Time is a fraction of the clip, not seconds: 101 samples from 0 to 1, both ends included, so
// clips of different lengths compare alike. Axis 0 is x, 1 is y, 2 is z. A peak between two
// samples may be missed slightly, which the loose thresholds allow for.
Range Sweep(const AnimationClip::Channel& channel, int axis) {
    Range r;
    for (int i = 0; i <= 100; ++i) {
        float v = channel.Evaluate(static_cast<float>(i) / 100.0f)[axis];
        r.Min = std::min(r.Min, v), r.Max = std::max(r.Max, v);
    }
    return r;
}

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// TearDown runs before the runtime member is destroyed, so the resources are reset while the
// runtime still exists.
class MonsterClipsTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::Resources::Reset(); }
    Engine::Runtime runtime;
};

} // namespace

// Every design's clips load from the paths its evolutions name, with the lengths and wrap modes
// of their kind, and every channel moves a part its evolution's rig has.
TEST_F(MonsterClipsTest, EveryEvolutionHasItsSixClipsAtItsPaths) {
    const auto& authored = MonsterTest::AuthoredMonsters();
    // All designs are registered before the first load, so if two designs named the same path, one
    // of them would get a clip with the wrong name below.
    for (const MonsterSettingsData* design : authored.Designs) RegisterMonsterClips(*design);
    for (const MonsterSettingsData* design : authored.Designs) {
        SCOPED_TRACE(ToString(design->Type));
        // Has to stop the test on failure, because the loop indexes three evolutions.
        ASSERT_EQ(design->Evolutions.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            // Evolutions carry no size here; their position in the list is matched with the same
            // position in Sizes, so both must keep one order.
            const MonsterSize size = MonsterTest::Sizes[i];
            SCOPED_TRACE(ToString(size));
            MonsterRig rig = BuildMonsterRig(*design, size);
            // A set, so an evolution listing one kind twice and lacking another ends with five and
            // fails the count of six.
            std::set<MonsterAnimationType> kinds;
            for (const MonsterAnimationData& entry : design->Evolutions[i].Animations()) {
                auto path = entry.AnimationReference.GetAssetPath();
                ASSERT_TRUE(path.has_value());
                auto clip = Engine::Resources::Load<AnimationClip>(*path);
                ASSERT_NE(clip, nullptr) << *path;
                kinds.insert(entry.Type);
                EXPECT_EQ(clip->Name(), MonsterClipName(design->Type, size, entry.Type));
                EXPECT_FLOAT_EQ(clip->Length(), MonsterClipLength(entry.Type, size));
                EXPECT_GT(clip->Length(), 0.2f);
                EXPECT_EQ(clip->Wrap(), ExpectedWrap(entry.Type)) << ToString(entry.Type);
                ASSERT_FALSE(clip->Channels().empty());
                for (const auto& channel : clip->Channels())
                    EXPECT_NE(rig.Root->GetTransform().Find(channel.Part), nullptr) << channel.Part;
            }
            EXPECT_EQ(kinds.size(), 6u);
            Engine::Object::Destroy(rig.Root);
        }
    }
}

TEST(MonsterClips, LengthsFitTheMotionAndGrowWithTheSize) {
    using A = MonsterAnimationType;
    EXPECT_LT(MonsterClipLength(A::Damage, MonsterSize::Medium), MonsterClipLength(A::Attack, MonsterSize::Medium));
    EXPECT_LT(MonsterClipLength(A::Attack, MonsterSize::Medium), MonsterClipLength(A::BattleCry, MonsterSize::Medium));
    EXPECT_LT(MonsterClipLength(A::Running, MonsterSize::Medium), MonsterClipLength(A::Idle, MonsterSize::Medium));
    // Runs over the enum itself, so a new kind must also get strictly longer from size to size.
    for (A type : EnumMembers<A>()) {
        EXPECT_LT(MonsterClipLength(type, MonsterSize::Small), MonsterClipLength(type, MonsterSize::Medium));
        EXPECT_LT(MonsterClipLength(type, MonsterSize::Medium), MonsterClipLength(type, MonsterSize::Large));
    }
}

// One monster of each body plan: what each clip does to the pose.
TEST(MonsterClips, EachClipMovesTheRigAsItsNameSays) {
    for (MonsterType type : {MonsterType::Rabbit, MonsterType::Dog, MonsterType::Bat, MonsterType::Flora,
                             MonsterType::Spider, MonsterType::Snake}) {
        const MonsterLook& look = *FindMonsterLook(type);
        // The snake is excluded by type because the plan check alone does not rule it out.
        const bool legs = look.Plan != BodyPlan::Blob && type != MonsterType::Snake;
        for (MonsterSize size : MonsterTest::Sizes) {
            SCOPED_TRACE(ToString(type) + ToString(size));
            auto clip = [&](MonsterAnimationType a) { return BuildMonsterClip(type, size, a); };
            auto idle = clip(MonsterAnimationType::Idle);
            // Distances below are multiplied by this scale; angles and the breathing stretch are
            // not, as they do not depend on size.
            const float s = MonsterSizeScale(size);

            // Loops join up; one-shots start and end at rest, so cross-fades meet the same pose.
            for (MonsterAnimationType a : EnumMembers<MonsterAnimationType>()) {
                auto c = clip(a);
                for (const auto& channel : c->Channels()) {
                    std::string what = ToString(a) + " " + channel.Part;
                    if (c->Wrap() == Engine::WrapMode::Loop) {
                        // Without this match a loop would jump each time it wraps.
                        ExpectNear(channel.Evaluate(0.0f), channel.Evaluate(1.0f), 1e-3f, what);
                    } else if (a != MonsterAnimationType::Die) {
                        // Die is left out because it ends toppled and sunk, away from its starting
                        // pose.
                        ExpectNear(channel.Evaluate(0.0f), channel.Evaluate(1.0f), 1e-3f, what);
                    }
                }
            }

            // Idle breathes.
            Range breath = Sweep(*FindChannel(*idle, "Model/Body", ClipProperty::LocalScale), 1);
            EXPECT_GT(breath.Max - breath.Min, 0.04f);
            // Running bounds off the ground, and legs swing.
            auto run = clip(MonsterAnimationType::Running);
            Range hop = Sweep(*FindChannel(*run, "Model", ClipProperty::LocalPosition), 1);
            EXPECT_GT(hop.Max, 0.02f * s);
            if (legs) {
                // One leg channel turning more than 30 degrees about x or y is enough, for example
                // from -16 to 16. Flyers pass without it.
                bool swings = false;
                for (const auto& channel : run->Channels())
                    if (channel.Part.find("Leg") != std::string::npos && channel.Property == ClipProperty::LocalEuler) {
                        Range x = Sweep(channel, 0), y = Sweep(channel, 1);
                        swings = swings || x.Max - x.Min > 30.0f || y.Max - y.Min > 30.0f;
                    }
                EXPECT_TRUE(swings || look.Plan == BodyPlan::Flyer);
            }
            // Attack lunges forward.
            Range lunge = Sweep(*FindChannel(*clip(MonsterAnimationType::Attack), "Model", ClipProperty::LocalPosition), 2);
            EXPECT_GT(lunge.Max, 0.2f * s);
            // Battle cry rears up: the nose turns to the sky (negative pitch).
            Range rear = Sweep(*FindChannel(*clip(MonsterAnimationType::BattleCry), "Model", ClipProperty::LocalEuler), 0);
            EXPECT_LT(rear.Min, -15.0f);
            // Damage knocks it back.
            Range flinch = Sweep(*FindChannel(*clip(MonsterAnimationType::Damage), "Model", ClipProperty::LocalPosition), 2);
            EXPECT_LT(flinch.Min, -0.05f * s);
            // Die topples onto the side and sinks under the ground.
            auto die = clip(MonsterAnimationType::Die);
            Vector3 endRotation = FindChannel(*die, "Model", ClipProperty::LocalEuler)->Evaluate(1.0f);
            EXPECT_NEAR(endRotation.z, 90.0f, 1e-3f);
            EXPECT_LT(FindChannel(*die, "Model", ClipProperty::LocalPosition)->Evaluate(1.0f).y, -0.2f * s);
        }
    }
}

// Played by a clip player: a one-shot comes to its end; the death pose holds under the ground.
TEST_F(MonsterClipsTest, PlayedOnTheRigDeathHoldsAndAttackEnds) {
    MonsterRig rig = BuildMonsterRig(MonsterType::Cat, MonsterSize::Medium);
    auto attack = BuildMonsterClip(MonsterType::Cat, MonsterSize::Medium, MonsterAnimationType::Attack);
    auto die = BuildMonsterClip(MonsterType::Cat, MonsterSize::Medium, MonsterAnimationType::Die);
    rig.ClipPlayer->AddClip(attack);
    rig.ClipPlayer->AddClip(die);
    // At 30 frames a second, the 9 frames below reach 0.3 s into the attack and the 12 after them
    // 0.7 s, so a medium attack must peak near the first and be over by the second.
    runtime.SetFrameDelta(1.0 / 30.0);

    Engine::ClipState& state = rig.ClipPlayer->Play(attack->Name());
    runtime.RunFrames(9);
    EXPECT_GT(rig.Model->LocalPosition().z, 0.15f); // mid-lunge
    runtime.RunFrames(12);
    EXPECT_FALSE(state.IsPlayingAndNotEnded());

    // The 0.1 s fade takes about 3 frames; the 60 that follow give 2 s for the fall to finish
    // before the pose is measured.
    rig.ClipPlayer->Play(die->Name(), 0.1f);
    runtime.RunFrames(60);
    // A copy, so the next 30 frames cannot change it and the last check compares two moments a
    // second apart.
    const Engine::Bounds bounds = rig.Renderer->WorldBounds();
    EXPECT_LT(bounds.Max().y, 0.05f);
    runtime.RunFrames(30);
    EXPECT_NEAR(rig.Renderer->WorldBounds().Max().y, bounds.Max().y, 1e-4f);
}
