#pragma once

#include "framework/animation/tweens/Tween.h"

#include "engine/scene/Object.h"

#include <vector>

namespace Corvane::Animation {

// Plays several tweens together, child i starting `groupItemDelay` x i seconds after the first, the
// whole group sped up by its time scale. Each child sees its local time run from 0 to the longest
// child's duration; shorter children reach their end earlier and stay there.
class TweenGroup : public Engine::Behaviour<TweenGroup, Base::Tween> {
public:
    bool AutoUpdateChildren() const { return _autoUpdateChildren; }
    void SetAutoUpdateChildren(bool autoUpdateChildren) { _autoUpdateChildren = autoUpdateChildren; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float timeScale) { _timeScale = timeScale; }
    float GroupItemDelay() const { return _groupItemDelay; }
    void SetGroupItemDelay(float groupItemDelay) { _groupItemDelay = groupItemDelay; }
    // The children in play order (destroyed ones are skipped).
    std::vector<Base::Tween*> Tweens() const;
    void SetTweens(const std::vector<Base::Tween*>& tweens);
    void AddTween(Base::Tween* tween) { _tweens.emplace_back(tween); }

    // Replaces the children with every tween on this object and its active descendants, in hierarchy
    // order, except the group itself (an editor command).
    void UpdateTweensFromChildren();

    // The longest child duration / time scale + the group's own group delay.
    float GetDuration() override;
    // A group that never started a play-through computes its duration first, so that rewinding it to
    // its end leaves every child at its end.
    void UpdateTime(float time) override;
    Engine::GameObject* GetSceneObject() const override { return &GetGameObject(); }
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    // Writes each child's stagger delay, starts its play-through, then computes the group's duration.
    void OnStartPlaying() override;

private:
    bool _autoUpdateChildren = false;
    float _timeScale = 1.0f;
    std::vector<Engine::Handle<Base::Tween>> _tweens;
    float _groupItemDelay = 0.0f;
    float _normalizedTime = -1.0f;
    float _duration = 0.0f;
    bool _hasDuration = false;
};

} // namespace Corvane::Animation
