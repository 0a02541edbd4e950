/*
 * Resolves a tween handle once per call and rewinds the tween to time 0 or to its full duration.
 */
#include "framework/animation/tweens/TweenExtensions.h"

namespace Corvane::Animation {

void TweenExtensions::SafeRewindToStart(const Engine::Handle<Base::Tween>& tween) {
    if (Base::Tween* live = tween.Get()) live->RewindToStart();
}

void TweenExtensions::SafeRewindToEnd(const Engine::Handle<Base::Tween>& tween) {
    if (Base::Tween* live = tween.Get()) live->RewindToEnd();
}

} // namespace Corvane::Animation
