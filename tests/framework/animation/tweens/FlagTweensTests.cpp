/*
 * Checks tweens that switch a boolean instead of blending a number: the opposite value holds while
 * time runs, and the target value arrives at the end. Tests play them as coroutines with a
 * completion callback or set their time directly. The switched panel is separate from the object
 * carrying the tweens, so deactivating it leaves that object alone.
 */
#include "TweenTestFixture.h"

#include "framework/animation/tweens/FlagTweens.h"

#include "engine/ui/CanvasGroup.h"

#include <vector>

using namespace Corvane::Animation;
using namespace TweenTesting;

namespace {

class FlagTweensTest : public TweenTest {
protected:
    Engine::GameObject* panel = Engine::GameObject::Create("panel");
};

TEST_F(FlagTweensTest, ActiveFlagTakesItsTargetValueAtTheEndOnly) {
    for (bool target : {true, false}) {
        auto* tween = object->AddComponent<TweenActive>();
        tween->SetTarget(panel);
        tween->SetDuration(1.0f);
        tween->SetTargetValue(target);
        EXPECT_EQ(tween->GetSceneObject(), panel);
        Frame(0.4);
        std::vector<bool> seen;
        // Three direct samples and one from the callback make four entries, and only the last may
        // hold the target. The first round rewinds the panel to inactive, yet the second expects
        // it active at the start, so the tween itself must apply the opposite value.
        host->StartCoroutine(tween->AnimationCoroutine([&] { seen.push_back(panel->ActiveSelf()); }));
        seen.push_back(panel->ActiveSelf());
        Frame(0.4);
        seen.push_back(panel->ActiveSelf());
        Frame(0.4);
        seen.push_back(panel->ActiveSelf());
        Frame(0.4);
        EXPECT_EQ(seen, (std::vector<bool>{!target, !target, !target, target})) << target;
        tween->RewindToStart();
        EXPECT_EQ(panel->ActiveSelf(), !target);
    }
}

TEST_F(FlagTweensTest, InteractableSwitchesBothGroupFlags) {
    auto* group = panel->AddComponent<Engine::CanvasGroup>();
    auto* tween = object->AddComponent<TweenCanvasInteractable>();
    tween->SetTarget(group);
    tween->SetDuration(0.5f);
    tween->SetTargetValue(true);
    tween->UpdateTime(0.25f);
    EXPECT_FALSE(group->Interactable);
    EXPECT_FALSE(group->BlocksRaycasts);
    tween->RewindToEnd();
    EXPECT_TRUE(group->Interactable);
    EXPECT_TRUE(group->BlocksRaycasts);
    EXPECT_EQ(tween->GetSceneObject(), panel);
}

TEST_F(FlagTweensTest, ZeroDurationSetsTheTargetAtOnce) {
    auto* tween = object->AddComponent<TweenActive>();
    tween->SetTarget(panel);
    tween->SetTargetValue(false);
    Frame(0.1);
    int completed = 0;
    // No duration was set, and completion happens within this call, with no further frame.
    host->StartCoroutine(tween->AnimationCoroutine([&] { ++completed; }));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(panel->ActiveSelf());
}

} // namespace
