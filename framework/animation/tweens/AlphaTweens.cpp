/*
 * Writes the eased value of each update into the alpha of a canvas group, image or label,
 * resolving the target handle anew each time and skipping the write when it yields null.
 */
#include "framework/animation/tweens/AlphaTweens.h"

namespace Corvane::Animation {

void TweenCanvasAlpha::UpdateValue(float ratio) {
    if (Engine::CanvasGroup* group = _target.Get()) group->Alpha = GetValue(ratio);
}

void TweenImageAlpha::UpdateValue(float ratio) {
    if (Engine::Image* image = _target.Get()) image->SetAlpha(GetValue(ratio));
}

} // namespace Corvane::Animation

namespace Corvane {

void TweenTextAlpha::UpdateValue(float ratio) {
    if (Engine::Label* label = _target.Get()) label->SetAlpha(GetValue(ratio));
}

} // namespace Corvane
