/*
 * Drives a list of child tweens from one clock. Starting a play-through hands out the stagger
 * delays and stores the total duration; each update then turns the group's time into a ratio and
 * passes one shared local time to every live child. An unchanged ratio is not passed on again.
 */
#include "framework/animation/tweens/TweenGroup.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Corvane::Animation {

std::vector<Base::Tween*> TweenGroup::Tweens() const {
    std::vector<Base::Tween*> tweens;
    tweens.reserve(_tweens.size());
    for (const auto& tween : _tweens)
        if (Base::Tween* live = tween.Get()) tweens.push_back(live);
    return tweens;
}

void TweenGroup::SetTweens(const std::vector<Base::Tween*>& tweens) {
    _tweens.assign(tweens.begin(), tweens.end());
}

void TweenGroup::UpdateTweensFromChildren() {
    _tweens.clear();
    for (Base::Tween* tween : GetGameObject().GetComponentsInChildren<Base::Tween>(false))
        if (tween != this) _tweens.emplace_back(tween);
}

void TweenGroup::OnStartPlaying() {
    // Stagger by list position; the index counts missing children too, as the list was authored.
    for (size_t i = 0; i < _tweens.size(); ++i) {
        Base::Tween* tween = _tweens[i].Get();
        if (!tween) continue;
        // Written before the child starts, because a child that is itself a group stores a
        // duration that includes this delay. With an item delay of 0.1, the third child gets 0.2.
        tween->GroupDelay = _groupItemDelay * static_cast<float>(i);
        StartPlaying(*tween);
    }
    // Taken after the loop, since the children's durations can depend on the delays just written.
    _duration = GetDuration();
    _hasDuration = true;
}

float TweenGroup::GetDuration() {
    float longest = 0.0f;
    for (const auto& tween : _tweens)
        if (Base::Tween* live = tween.Get()) longest = std::max(longest, live->GetDuration());
    return longest / _timeScale + GroupDelay;
}

void TweenGroup::UpdateTime(float time) {
    if (!_hasDuration) {
        _duration = GetDuration();
        _hasDuration = true;
    }
    const float start = GroupDelay;
    float ratio;
    if (time < start) {
        ratio = 0.0f;
    } else if (time < _duration) {
        ratio = (time - start) / (_duration - start);
    } else {
        ratio = 1.0f;
    }
    if (ratio == _normalizedTime) return;
    // Multiplying by the time scale undoes the division in GetDuration. With a longest child of 2
    // s, scale 2 and group delay 0.5, the duration is 1.5; time 1 gives ratio 0.5 and child time
    // 1.
    const float childTime = _timeScale * ratio * (_duration - start);
    // By index: a child's update may reach back into the list.
    for (size_t i = 0; i < _tweens.size(); ++i)
        if (Base::Tween* live = _tweens[i].Get()) live->UpdateTime(childTime);
    _normalizedTime = ratio;
}

void TweenGroup::OnCloned(const Engine::CloneMap& map) {
    for (auto& tween : _tweens) tween = map.Remap(tween);
}

} // namespace Corvane::Animation
