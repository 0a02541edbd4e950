/*
 * Slides a list of rectangles along Y with one shared value range and easing. Each update works
 * out every row's own ratio from its start time, with no state kept between updates, so time may
 * jump or run backwards.
 */
#include "framework/animation/tweens/TweenGroupAnchoredPositionY.h"

namespace Corvane::Animation {

std::vector<Engine::RectTransform*> TweenGroupAnchoredPositionY::Targets() const {
    std::vector<Engine::RectTransform*> targets;
    targets.reserve(_transforms.size());
    // Null entries are kept, so positions in the result match the row indices that set the
    // stagger.
    for (const auto& transform : _transforms) targets.push_back(transform.Get());
    return targets;
}

void TweenGroupAnchoredPositionY::SetTargets(const std::vector<Engine::RectTransform*>& transforms) {
    _transforms.assign(transforms.begin(), transforms.end());
}

float TweenGroupAnchoredPositionY::GetDuration() {
    // The last row starts latest and so sets the length: 3 rows with duration 0.5, delay 0.1 and
    // item delay 0.2 take 1 second.
    return Timings().Duration + Timings().Delay +
           _groupItemDelay * (static_cast<float>(_transforms.size()) - 1.0f);
}

void TweenGroupAnchoredPositionY::UpdateTime(float time) {
    const float duration = Timings().Duration;
    for (size_t i = 0; i < _transforms.size(); ++i) {
        const float start = Timings().Delay + _groupItemDelay * static_cast<float>(i);
        float ratio;
        if (time < start) {
            ratio = 0.0f;
        } else if (time < start + duration) {
            // With those numbers, row 1 starts at 0.3 and has ratio 0.4 at time 0.5. A zero
            // duration never gets here.
            ratio = (time - start) / duration;
        } else {
            ratio = 1.0f;
        }
        const float eased = Ease(ratio);
        if (Engine::RectTransform* rect = _transforms[i].Get()) {
            Engine::Vector2 position = rect->AnchoredPosition();
            position.y = GetValue(eased);
            rect->SetAnchoredPosition(position);
        }
    }
}

void TweenGroupAnchoredPositionY::OnCloned(const Engine::CloneMap& map) {
    for (auto& transform : _transforms) transform = map.Remap(transform);
}

} // namespace Corvane::Animation
