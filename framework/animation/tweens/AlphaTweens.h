#pragma once

#include "framework/animation/tweens/TweenValueBases.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// Tweens of an alpha: a canvas group's, or the fourth channel of an image's or a label's colour.

namespace Corvane::Animation {

class TweenCanvasAlpha : public Engine::Behaviour<TweenCanvasAlpha, Base::TweenFloatTargetBase<Engine::CanvasGroup>> {
protected:
    void UpdateValue(float ratio) override;
};

// Colour alpha = the eased value, red, green and blue kept.
class TweenImageAlpha : public Engine::Behaviour<TweenImageAlpha, Base::TweenFloatTargetBase<Engine::Image>> {
protected:
    void UpdateValue(float ratio) override;
};

} // namespace Corvane::Animation

namespace Corvane {

// Colour alpha of a rich-text label = the eased value, red, green and blue kept.
class TweenTextAlpha
    : public Engine::Behaviour<TweenTextAlpha, Animation::Base::TweenFloatTargetBase<Engine::Label>> {
protected:
    void UpdateValue(float ratio) override;
};

} // namespace Corvane
