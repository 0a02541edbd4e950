/*
 * Checks a tween that has no value to animate but starts a particle effect once its delay is
 * reached. A played flag limits this to one start per play-through, and beginning a new
 * play-through in either direction clears it. The tests read both the flag and the effect's own
 * state.
 */
#include "TweenTestFixture.h"

#include "framework/animation/tweens/TweenParticlesStart.h"

#include "engine/render/ParticleSystem.h"

using namespace Corvane::Animation;
using namespace TweenTesting;

namespace {

class TweenParticlesStartTest : public TweenTest {
protected:
    TweenParticlesStartTest() {
        sparks->Main.PlayOnAwake = false;
        tween->SetTarget(sparks);
        tween->SetDelay(0.5f);
    }
    Engine::ParticleSystem* sparks = Engine::GameObject::Create("sparks")->AddComponent<Engine::ParticleSystem>();
    TweenParticlesStart* tween = object->AddComponent<TweenParticlesStart>();
};

TEST_F(TweenParticlesStartTest, StartsOncePerPlayThroughWhenTheDelayIsReached) {
    sparks->Play();
    Frame(0.25);
    host->StartCoroutine(tween->AnimationCoroutine());
    EXPECT_TRUE(sparks->IsStopped()); // the play-through starts by stopping the effect
    EXPECT_FALSE(tween->IsPlayed());
    Frame(0.25);
    EXPECT_FALSE(tween->IsPlayed());
    Frame(0.25);
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_TRUE(tween->IsPlayed());
    // The duration is the delay alone; how long the effect runs does not count.
    EXPECT_FLOAT_EQ(tween->GetDuration(), 0.5f);

    sparks->Stop();
    tween->RewindToEnd();
    EXPECT_TRUE(sparks->IsStopped()); // no second start without a new play-through

    host->StartCoroutine(tween->ReversedAnimationCoroutine());
    // Reversed time begins at the duration, 0.5, which already meets the delay.
    EXPECT_TRUE(sparks->IsPlaying()); // backwards it fires at once, at the end
}

TEST_F(TweenParticlesStartTest, ARunningEffectStartsAgainFromItsBeginning) {
    sparks->Play();
    sparks->Simulate(0.3f);
    ASSERT_GT(sparks->PlaybackTime(), 0.0f);
    // No play-through has set the flag, so the rewind fires and restarts the effect, even though
    // it is already playing.
    tween->RewindToEnd();
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_EQ(sparks->PlaybackTime(), 0.0f);
}

TEST_F(TweenParticlesStartTest, WithoutDelayItStartsInsideTheStartCall) {
    tween->SetDelay(0.0f);
    Frame(0.25);
    // The start call applies time 0, and that already reaches a delay of 0.
    host->StartCoroutine(tween->AnimationCoroutine());
    EXPECT_TRUE(sparks->IsPlaying());
}

} // namespace
