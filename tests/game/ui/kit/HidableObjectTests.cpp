/*
 * Follows a HidableObject through showing and hiding, played by alpha tweens over frames or done
 * at once. Build() makes a hidden view, with or without a hide tween of its own, and Seconds()
 * moves the engine on. The tests then compare the alpha, the input flags, the object's active flag
 * and the showing and hiding states. Checks half way through a tween use a wide range, so they do
 * not depend on its exact curve.
 */
#include "game/ui/kit/HidableObject.h"

#include "engine/app/Runtime.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/animation/tweens/AlphaTweens.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

// A view under a root, faded by its canvas group: the show tween takes the alpha from 0 to 1 in
// 0.5 s, the hide tween (when asked for) from 1 to 0 in 0.5 s. Frames are 1/60 s.
class HidableObjectTest : public ::testing::Test {
protected:
    // The object is switched off last, so each test starts from a hidden view. Without a hide
    // tween that field stays unset, and the hide has to use the show tween. A second call makes a
    // new root and overwrites the pointers, so the caller must destroy the old root first.
    void Build(bool withHideTween, float showDelay = 0.0f) {
        root = Engine::GameObject::Create("Root");
        object = Engine::GameObject::Create("View", &root->GetTransform());
        group = object->AddComponent<Engine::CanvasGroup>();
        view = object->AddComponent<HidableObject>();
        view->_canvasGroup = group;
        view->_showDelay = showDelay;
        view->_showTween = AddFade(0.0f, 1.0f);
        if (withHideTween) view->_hideTween = AddFade(1.0f, 0.0f);
        object->SetActive(false);
    }
    Corvane::Animation::TweenCanvasAlpha* AddFade(float from, float to) {
        auto* tween = object->AddComponent<Corvane::Animation::TweenCanvasAlpha>();
        // Both tweens write to the same canvas group, so a show and a hide running together would
        // fight over one alpha.
        tween->SetTarget(group);
        tween->SetValue(from, to);
        tween->SetTimings(0.5f, 0.0f);
        return tween;
    }
    // Adding 0.5 rounds to the nearest frame: 0.25 s gives 15 frames, and 0.45 s gives 27 even if
    // the product falls a hair below 27.
    void Seconds(float seconds) { runtime.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Engine::Runtime runtime;
    Engine::GameObject* root = nullptr;
    Engine::GameObject* object = nullptr;
    Engine::CanvasGroup* group = nullptr;
    HidableObject* view = nullptr;
};

TEST_F(HidableObjectTest, AShowPlaysItsTweenWithoutInputThenTakesInput) {
    Build(true);
    view->SetVisibility(true);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(view->IsShowing());
    // Input is off from the moment of the call, before a frame has run, so a view that is still
    // fading in takes no taps.
    EXPECT_FALSE(group->Interactable);
    EXPECT_FALSE(group->BlocksRaycasts);
    Seconds(0.25f);
    EXPECT_GT(group->Alpha, 0.2f);
    EXPECT_LT(group->Alpha, 0.8f);
    // 0.25 + 0.3 = 0.55 s, just past the end of the 0.5 s tween.
    Seconds(0.3f);
    EXPECT_FALSE(view->IsShowing());
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f);
    EXPECT_TRUE(view->IsInteractable);
    EXPECT_TRUE(group->BlocksRaycasts);
    EXPECT_TRUE(view->IsVisible);
}

TEST_F(HidableObjectTest, DuringTheShowDelayTheViewWaitsAtTheFirstPoseOnGameTime) {
    Build(true, 0.5f);
    view->PlayShowAnimation();
    Seconds(0.4f);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_FALSE(view->IsInteractable);
    EXPECT_FLOAT_EQ(group->Alpha, 0.0f);
    // The delay counts game time: paused, the view stays at its first pose.
    Engine::Time::SetTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(group->Alpha, 0.0f);
    // 0.4 s of the delay was used before the pause. The next 0.2 s bring game time to 0.6 s, 0.1 s
    // into the tween, and the last 0.5 s carry it past its end at 1.0 s.
    Engine::Time::SetTimeScale(1.0f);
    Seconds(0.2f);
    EXPECT_GT(group->Alpha, 0.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f);
    EXPECT_TRUE(view->IsInteractable);
}

TEST_F(HidableObjectTest, WithOnlyAShowTweenTheHidePlaysItBackwards) {
    Build(false);
    view->ShowImmediately();
    view->SetVisibility(false);
    EXPECT_TRUE(view->IsHiding());
    // The view counts as not visible as soon as the hide begins, though its object stays active
    // until the tween is done.
    EXPECT_FALSE(view->IsVisible);
    Seconds(0.25f);
    EXPECT_GT(group->Alpha, 0.2f);
    EXPECT_LT(group->Alpha, 0.8f);
    Seconds(0.3f);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha, 0.0f);
}

// No frame runs in this test: the end state must be there when each call returns. ActiveSelf is
// the view's own flag and turns true even though the root keeps it off the screen.
TEST_F(HidableObjectTest, UnderAnInactiveParentShowAndHideAreImmediate) {
    Build(true);
    root->SetActive(false);
    view->PlayShowAnimation();
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_FALSE(view->IsShowing());
    EXPECT_TRUE(view->IsInteractable);
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f);
    view->PlayHideAnimation();
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(view->IsHiding());
}

TEST_F(HidableObjectTest, AShowWhileHidingTurnsRoundFromThePoseReached) {
    // Both ways of hiding are turned round, since one runs a tween of its own and the other runs
    // the show tween backwards.
    for (bool withHideTween : {true, false}) {
        SCOPED_TRACE(withHideTween ? "hide tween" : "reversed show tween");
        Build(withHideTween);
        view->ShowImmediately();
        view->SetVisibility(false);
        Seconds(0.25f);
        float reached = group->Alpha;
        ASSERT_GT(reached, 0.2f);
        ASSERT_LT(reached, 0.8f);
        view->SetVisibility(true);
        EXPECT_TRUE(view->IsShowing());
        // At an even pace one frame moves the alpha by about 0.03, well inside the 0.1 allowed,
        // while a restart from 0 would miss by at least 0.1.
        runtime.RunFrame();
        // No jump back to the first pose: the show goes on from about where the hide was.
        EXPECT_NEAR(group->Alpha, reached, 0.1f);
        Seconds(0.5f);
        EXPECT_TRUE(object->ActiveSelf());
        EXPECT_FLOAT_EQ(group->Alpha, 1.0f);
        EXPECT_TRUE(view->IsInteractable);
        EXPECT_TRUE(view->IsVisible);
        // The next pass builds a new root; the old one is destroyed and given a frame to go.
        Engine::GameObject::Destroy(root);
        runtime.RunFrame();
    }
}

TEST_F(HidableObjectTest, AHideWhileShowingStopsTheShowAndAShowWhileShownDoesNothing) {
    Build(true);
    view->PlayShowAnimation();
    Seconds(0.2f);
    view->PlayHideAnimation();
    EXPECT_TRUE(view->IsHiding());
    Seconds(0.6f);
    EXPECT_FALSE(object->ActiveSelf());

    view->ShowImmediately();
    // A mark for the next call: a show that did anything would set it back to true.
    view->IsVisible = false;
    view->PlayShowAnimation();
    EXPECT_FALSE(view->IsShowing());
    EXPECT_FALSE(view->IsVisible); // an active view is left as it is
}

TEST_F(HidableObjectTest, TheRoutineFormsRunNestedInTheCaller) {
    Build(true);
    // The routine runs on the root because the view is inactive before the show and again after
    // the hide.
    auto* host = root->AddComponent<HidableObject>(); // any component hosts the caller's routine
    bool shown = false, hidden = false;
    // The pointers are passed as parameters because those are copied into the coroutine, while
    // captures would stay in the lambda object.
    auto caller = [](HidableObject* v, bool* s, bool* h) -> Engine::Routine {
        Engine::Routine show = v->ShowCoroutine();
        co_await std::move(show);
        *s = true;
        Engine::Routine hide = v->HideCoroutine();
        co_await std::move(hide);
        *h = true;
    };
    host->StartCoroutine(caller(view, &shown, &hidden));
    EXPECT_FALSE(view->IsShowing()); // not recorded: the caller owns it
    // 27 frames are still inside the 0.5 s show. The next 0.1 s pass its end, and 0.6 s more cover
    // the whole hide.
    Seconds(0.45f);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(view->IsInteractable);
    // The show ends (alpha 1, input on) and the caller goes straight on to the hide.
    Seconds(0.1f);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(hidden);
    Seconds(0.6f);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(object->ActiveSelf());
}

} // namespace
