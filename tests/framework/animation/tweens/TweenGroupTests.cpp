/*
 * Plays groups of tweens, and links that put a delay before another tween, and checks the scales
 * or ratios that reach the children. Starting a group's play-through writes each child's share of
 * the stagger, its index times the item delay, into the child's GroupDelay, and the child then
 * waits by itself while the group passes time on. Rewinds and durations asked for before such a
 * start therefore see children without a stagger. Groups and links are tweens too, so they can be
 * nested.
 */
#include "TweenTestFixture.h"

#include "framework/animation/tweens/TransformTweens.h"
#include "framework/animation/tweens/TweenGroup.h"
#include "framework/animation/tweens/TweenLink.h"

#include <string>
#include <vector>

using Corvane::Animation::TweenGroup;
using Corvane::Animation::TweenScale;
using Corvane::Animation::Base::Tween;
using namespace TweenTesting;

namespace {

// Three one-second scale tweens from 0 to 1 on their own objects, under one group.
class TweenGroupTest : public TweenTest {
protected:
    // The member initializers run before this body, so the group already exists when the children
    // are added. Each child object is parented to the group's object, which the hierarchy search
    // and the clone test depend on.
    TweenGroupTest() {
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject* child = Engine::GameObject::Create("row" + std::to_string(i), &object->GetTransform());
            TweenScale* tween = child->AddComponent<TweenScale>();
            tween->SetTarget(&child->GetTransform());
            tween->SetTimings(1.0f, 0.0f);
            tween->SetValue(0.0f, 1.0f);
            children.push_back(tween);
            group->AddTween(tween);
        }
        group->SetGroupItemDelay(0.5f);
    }
    std::vector<float> Scales() const {
        std::vector<float> scales;
        for (TweenScale* tween : children) scales.push_back(tween->Target()->LocalScale().x);
        return scales;
    }
    // Compares as many rows as are expected, so the list must not be longer than the number of
    // children.
    void ExpectScales(const std::vector<float>& expected, const std::string& where) {
        std::vector<float> scales = Scales();
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-6f) << where << " row " << i;
    }

    TweenGroup* group = object->AddComponent<TweenGroup>();
    std::vector<TweenScale*> children;
};

TEST_F(TweenGroupTest, PlaysChildrenWithAStagger) {
    Frame(0.5);
    int completed = 0;
    Engine::RoutineHandle handle = host->StartCoroutine(group->AnimationCoroutine([&] { ++completed; }));
    // The last child starts at 2 x 0.5 and runs for one second, so the group ends at 2.
    EXPECT_FLOAT_EQ(group->GetDuration(), 2.0f);
    EXPECT_FLOAT_EQ(children[2]->GroupDelay, 1.0f);
    const std::vector<std::vector<float>> frames = {
        {0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 0.5f}, {1.0f, 1.0f, 1.0f}};
    // The state is checked before each frame is run: entry 0 is what the start call itself
    // applied, and entry f belongs to group time 0.5 x f. The callback may come only with the last
    // entry, at time 2.
    for (size_t f = 0; f < frames.size(); ++f) {
        ExpectScales(frames[f], "frame " + std::to_string(f));
        if (f + 1 < frames.size()) {
            EXPECT_EQ(completed, 0);
            Frame(0.5);
        }
    }
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TweenGroupTest, TimeScaleShortensTheGroupAndSpeedsUpItsChildren) {
    group->SetTimeScale(2.0f);
    Frame(0.25);
    host->StartCoroutine(group->AnimationCoroutine());
    EXPECT_FLOAT_EQ(group->GetDuration(), 1.0f); // (1 + 2 x 0.5) / 2
    Frame(0.25);
    // The children get the group time multiplied by the scale. At 0.25 they are at 0.5, so the
    // first is halfway and the second is just about to start.
    ExpectScales({0.5f, 0.0f, 0.0f}, "group time 0.25");
    Frame(0.25);
    ExpectScales({1.0f, 0.5f, 0.0f}, "group time 0.5");
    Frame(0.25);
    Frame(0.25);
    ExpectScales({1.0f, 1.0f, 1.0f}, "group end");
}

TEST_F(TweenGroupTest, ReversedPlayRunsTheStaggerBackwards) {
    Frame(1.0);
    host->StartCoroutine(group->ReversedAnimationCoroutine());
    ExpectScales({1.0f, 1.0f, 1.0f}, "start");
    Frame(1.0);
    // The time runs down from 2, but each child keeps its forward place in the stagger. At group
    // time 1 the children have local times 1, 0.5 and 0, so the last row is the first to return to
    // its start.
    ExpectScales({1.0f, 0.5f, 0.0f}, "group time 1");
    Frame(1.0);
    ExpectScales({0.0f, 0.0f, 0.0f}, "group time 0");
}

TEST_F(TweenGroupTest, RewindToEndOfAGroupThatNeverPlayedLeavesEveryChildAtItsEnd) {
    // No play-through has written the stagger yet, so the end must be reached without relying on
    // it.
    group->RewindToEnd();
    ExpectScales({1.0f, 1.0f, 1.0f}, "end");
    group->RewindToStart();
    ExpectScales({0.0f, 0.0f, 0.0f}, "start");
}

TEST_F(TweenGroupTest, GroupDelayOfANestedGroupHoldsItsChildrenAtTheStart) {
    Engine::GameObject* outerObject = Engine::GameObject::Create("outer");
    TweenGroup* outer = outerObject->AddComponent<TweenGroup>();
    RecordingTween* first = outerObject->AddComponent<RecordingTween>();
    first->SetTimings(1.0f, 0.0f);
    outer->AddTween(first);
    outer->AddTween(group);
    // The inner group is the second entry, so it receives one item delay of 1 second as its own
    // GroupDelay. Its children keep their 0.5 second stagger inside that.
    outer->SetGroupItemDelay(1.0f);
    Frame(0.5);
    host->StartCoroutine(outer->AnimationCoroutine());
    EXPECT_FLOAT_EQ(group->GroupDelay, 1.0f);
    EXPECT_FLOAT_EQ(outer->GetDuration(), 3.0f); // the inner group's 2 s after its 1 s delay
    Frame(0.5);
    Frame(0.5);
    // Outer time 1 is exactly inner time 0, so nothing has moved yet.
    ExpectScales({0.0f, 0.0f, 0.0f}, "inner delay");
    Frame(0.5);
    // At outer time 1.5 the inner time is 0.5: the first row is halfway and the second is at its
    // start.
    ExpectScales({0.5f, 0.0f, 0.0f}, "inner time 0.5");
    Frame(0.5);
    Frame(0.5);
    Frame(0.5);
    ExpectScales({1.0f, 1.0f, 1.0f}, "end");
}

TEST_F(TweenGroupTest, WithoutChildrenTheDurationIsTheGroupDelay) {
    TweenGroup* empty = Engine::GameObject::Create("empty")->AddComponent<TweenGroup>();
    EXPECT_EQ(empty->GetDuration(), 0.0f);
    int completed = 0;
    // With a duration of 0 there is nothing to wait for, so the routine finishes and calls back
    // inside the start call.
    EXPECT_FALSE(host->StartCoroutine(empty->AnimationCoroutine([&] { ++completed; })).IsRunning());
    EXPECT_EQ(completed, 1);
    empty->GroupDelay = 0.5f;
    EXPECT_EQ(empty->GetDuration(), 0.5f);
}

TEST_F(TweenGroupTest, DestroyedChildrenAreSkipped) {
    // Destroys the whole object, which takes the scale tween with it. From here on Scales() must
    // not be used, since it would go through the destroyed child too.
    Engine::Object::DestroyImmediate(&children[1]->GetGameObject());
    EXPECT_EQ(group->Tweens().size(), 2u);
    group->RewindToEnd();
    EXPECT_EQ(children[0]->Target()->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(group->GetDuration(), 1.0f); // the stagger was never written: no play-through yet
}

TEST_F(TweenGroupTest, UpdateTweensFromChildrenCollectsActiveTweensInHierarchyOrder) {
    RecordingTween* own = object->AddComponent<RecordingTween>();
    children[1]->GetGameObject().SetActive(false);
    // Emptied first, so that the list compared below can come only from the search.
    group->SetTweens({});
    group->UpdateTweensFromChildren();
    // The tween on the group's own object comes before those of its children, the child on the
    // inactive object is left out, and the group does not list itself although it is a tween on
    // the same object.
    EXPECT_EQ(group->Tweens(), (std::vector<Tween*>{own, children[0], children[2]}));
}

TEST_F(TweenGroupTest, ACloneDrivesTheClonedChildren) {
    // Puts the originals at 0 before the copy, so a clone that still pointed at the original
    // children would move them to 1 and be noticed.
    group->RewindToStart();
    Engine::GameObject* clone = Engine::Object::Instantiate(*object);
    TweenGroup* clonedGroup = clone->GetComponent<TweenGroup>();
    ASSERT_NE(clonedGroup, nullptr);
    clonedGroup->RewindToEnd();
    ExpectScales({0.0f, 0.0f, 0.0f}, "original untouched");
    for (Tween* tween : clonedGroup->Tweens()) {
        auto* scale = dynamic_cast<TweenScale*>(tween);
        ASSERT_NE(scale, nullptr);
        // The parent check shows that the list refers to the copied children, and the scale check
        // that each copied tween targets a copied transform.
        EXPECT_EQ(scale->GetSceneObject()->Parent(), clone);
        EXPECT_EQ(scale->Target()->LocalScale().x, 1.0f);
    }
}

class TweenLinkTest : public TweenTest {
protected:
    TweenLinkTest() {
        linked->SetTimings(1.0f, 0.0f);
        link->SetTarget(linked);
        link->SetDelay(0.5f);
    }
    RecordingTween* linked = object->AddComponent<RecordingTween>();
    Corvane::Animation::Base::TweenLink* link = object->AddComponent<Corvane::Animation::Base::TweenLink>();
};

TEST_F(TweenLinkTest, PutsItsDelayInFrontOfTheLinkedTween) {
    link->GroupDelay = 0.25f;
    // Both delays come before the linked second: 0.25 + 0.5 + 1.
    EXPECT_FLOAT_EQ(link->GetDuration(), 1.75f);
    EXPECT_EQ(link->GetSceneObject(), object);
    // The linked tween receives the time minus 0.75. Time 0.5 lies before that and gives ratio 0,
    // 1.25 gives 0.5 and 1.75 gives 1.
    link->UpdateTime(0.5f);
    link->UpdateTime(1.25f);
    link->UpdateTime(1.75f);
    EXPECT_EQ(linked->Applied, (std::vector<float>{0.0f, 0.5f, 1.0f}));
}

TEST_F(TweenLinkTest, StartsTheLinkedPlayThrough) {
    TweenGroup* inner = Engine::GameObject::Create("inner")->AddComponent<TweenGroup>();
    inner->AddTween(linked);
    link->SetTarget(inner);
    Frame(0.75);
    int completed = 0;
    host->StartCoroutine(link->AnimationCoroutine([&] { ++completed; }));
    Frame(0.75);
    Frame(0.75);
    // The link lasts 1.5 seconds. Its time 0.75 is 0.25 for the inner group and 1.5 is 1. The
    // zeros from the start and the delay appear once, because an unchanged ratio is not applied
    // again.
    EXPECT_EQ(linked->Applied, (std::vector<float>{0.0f, 0.25f, 1.0f}));
    EXPECT_EQ(completed, 1);
}

} // namespace
