/*
 * Tests waits that set an animator trigger and then hold a coroutine until the triggered state
 * starts or has played through. The fixture builds an animator with a looping state and a short
 * triggered one, and the tests advance frames to move between them. The trigger and its state
 * share one name, so a single hash serves for both.
 */
#include "SceneTestFixture.h"

#include "framework/extensions/scene/AnimatorExtensions.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

#include <memory>

using Corvane::Extensions::AnimatorExtensions;
using namespace SceneTesting;

namespace {

// "Idle" loops; the trigger "open" plays a 0.25 s one-shot of the same name and returns to "Idle".
class AnimatorExtensionsTest : public SceneTest {
protected:
    // The members declared below are initialised before this body runs, so chest already exists
    // when the animator is added.
    AnimatorExtensionsTest() {
        auto controller = std::make_shared<Engine::AnimatorController>();
        controller->AddState("Idle", Engine::AnimationClip::Create("idle", 1.0f));
        controller->AddTriggeredState("open", Engine::AnimationClip::Create("open", 0.25f, Engine::WrapMode::Once), "Idle",
                                      0.0f);
        controller->DefaultState = "Idle";
        animator = chest->AddComponent<Engine::Animator>();
        animator->SetController(controller);
        Frame(0.1);
    }
    bool InOpen() const { return animator->GetCurrentAnimatorStateInfo().ShortNameHash == open; }

    Engine::GameObject* chest = Engine::GameObject::Create("chest");
    Engine::Animator* animator = nullptr;
    const int open = Engine::Animator::StringToHash("open");
};

TEST_F(AnimatorExtensionsTest, WaitForStartEndsInTheFrameTheStateBecomesCurrent) {
    Engine::RoutineHandle handle = host->StartCoroutine(AnimatorExtensions::SetTriggerAndWaitForStart(*animator, open));
    // Setting the trigger does not change the state yet; the animator acts on it in the next
    // frame, so the wait is still running.
    EXPECT_TRUE(animator->IsTriggerSet(open));
    EXPECT_TRUE(handle.IsRunning());
    Frame(0.1);
    EXPECT_TRUE(InOpen());
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(AnimatorExtensionsTest, WaitForStartEndsAtOnceWhenTheStateIsAlreadyCurrent) {
    animator->Play("open");
    // Play has already made the state current, so the wait finds its condition met and ends
    // without a frame passing.
    Engine::RoutineHandle handle = host->StartCoroutine(AnimatorExtensions::SetTriggerAndWaitForStart(*animator, open));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(AnimatorExtensionsTest, WaitForEndRunsUntilTheStateHasPlayedThroughOnce) {
    // A state that is not current counts as ended. A wait for the end must therefore first see the
    // state start, or it would finish at once.
    EXPECT_TRUE(AnimatorExtensions::IsAnimationEnded(*animator, open)); // another state is current
    int ended = 0;
    // The coroutine reaches ended and animator through the lambda object, so that object must
    // outlive it; a named local does, a temporary would not.
    auto wait = [&]() -> Engine::Routine {
        co_await AnimatorExtensions::SetTriggerAndWaitForEnd(*animator, open);
        ++ended;
    };
    host->StartCoroutine(wait());
    Frame(0.1);
    EXPECT_TRUE(InOpen());
    EXPECT_FLOAT_EQ(AnimatorExtensions::GetCurrentStateDuration(*animator), 0.25f);
    EXPECT_FALSE(AnimatorExtensions::IsAnimationEnded(*animator, open));
    Frame(0.1);
    // After two frames at most 0.2 s of the 0.25 s clip has played. The third brings up to 0.3 s,
    // a normalized time of up to 1.2, and releases the wait.
    EXPECT_EQ(ended, 0);
    Frame(0.1);
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo().NormalizedTime, 1.0f);
    EXPECT_EQ(ended, 1);
}

TEST_F(AnimatorExtensionsTest, WaitsEndWhenTheAnimatorIsDestroyed) {
    Engine::RoutineHandle handle = host->StartCoroutine(AnimatorExtensions::SetTriggerAndWaitForEnd(*animator, open));
    // The host survives the chest, so the wait must notice the missing animator or it would run on
    // forever.
    Engine::Object::Destroy(chest);
    Frame(0.1);
    Frame(0.1);
    EXPECT_FALSE(handle.IsRunning());
}

} // namespace
