#pragma once

#include "framework/animation/tweens/TweenValueBases.h"

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Corvane::Animation {

// Moves the anchored Y of several rectangles (the rows of a list) from Start to End, row i starting
// `groupItemDelay` x i seconds after the first. Every update sets every row; cycles and the group delay
// are not used.
class TweenGroupAnchoredPositionY : public Engine::Behaviour<TweenGroupAnchoredPositionY, Base::TweenFloatBase> {
public:
    float GroupItemDelay() const { return _groupItemDelay; }
    void SetGroupItemDelay(float groupItemDelay) { _groupItemDelay = groupItemDelay; }
    std::vector<Engine::RectTransform*> Targets() const;
    void SetTargets(const std::vector<Engine::RectTransform*>& transforms);

    // Duration + Delay + groupItemDelay x (rows - 1).
    float GetDuration() override;
    void UpdateTime(float time) override;
    Engine::GameObject* GetSceneObject() const override { return &GetGameObject(); }
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void UpdateValue(float ratio) override { (void)ratio; }

private:
    float _groupItemDelay = 0.0f;
    std::vector<Engine::Handle<Engine::RectTransform>> _transforms;
};

} // namespace Corvane::Animation
