#pragma once

#include "framework/animation/tweens/TweenValueBases.h"

#include "engine/scene/GameObject.h"
#include "tests/framework/animation/FrameTestFixture.h"

#include <vector>

namespace TweenTesting {

using AnimationTesting::Host;

// Records the eased ratios it is asked to apply.
class RecordingTween : public Engine::Behaviour<RecordingTween, Corvane::Animation::Base::TweenFloatBase> {
public:
    std::vector<float> Applied;
    Engine::GameObject* GetSceneObject() const override { return &GetGameObject(); }

protected:
    void UpdateValue(float ratio) override { Applied.push_back(ratio); }
};

// A fresh runtime whose frames last exactly what each test says.
class TweenTest : public AnimationTesting::FrameTest {};

} // namespace TweenTesting
