/*
 * Checks that the null-tolerant rewinds drive a live tween to ratio 1 and 0, and do nothing for a
 * null pointer, an empty handle or a handle whose tween was destroyed.
 */
#include "TweenTestFixture.h"

#include "framework/animation/tweens/TweenExtensions.h"

#include <vector>

using Corvane::Animation::TweenExtensions;
using namespace TweenTesting;

namespace {

class TweenExtensionsTest : public TweenTest {};

TEST_F(TweenExtensionsTest, SafeRewindsSkipMissingTweens) {
    auto* tween = object->AddComponent<RecordingTween>();
    tween->SetTimings(1.0f, 0.0f);
    TweenExtensions::SafeRewindToEnd(tween);
    TweenExtensions::SafeRewindToStart(tween);
    EXPECT_EQ(tween->Applied, (std::vector<float>{1.0f, 0.0f}));

    TweenExtensions::SafeRewindToEnd(nullptr);
    TweenExtensions::SafeRewindToStart(Engine::Handle<Corvane::Animation::Base::Tween>());
    // Taken while the tween is alive, so that after the destruction it refers to a dead object
    // instead of being empty.
    Engine::Handle<RecordingTween> destroyed(tween);
    Engine::Object::DestroyImmediate(tween);
    TweenExtensions::SafeRewindToEnd(destroyed);
    TweenExtensions::SafeRewindToStart(destroyed);
}

} // namespace
