#pragma once

#include "framework/animation/tweens/Tween.h"

#include "engine/scene/Object.h"

namespace Corvane::Animation {

// Rewinds that accept a missing tween (never set, or destroyed) and then do nothing.
class TweenExtensions {
public:
    static void SafeRewindToStart(const Engine::Handle<Base::Tween>& tween);
    static void SafeRewindToEnd(const Engine::Handle<Base::Tween>& tween);
};

} // namespace Corvane::Animation
