#pragma once

#include "framework/animation/tweens/TweenValueBases.h"

#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <vector>

namespace TweenTesting {

class Host : public Engine::Behaviour<Host> {};

// Records the eased ratios it is asked to apply.
class RecordingTween : public Engine::Behaviour<RecordingTween, Corvane::Animation::Base::TweenFloatBase> {
public:
    std::vector<float> Applied;
    Engine::GameObject* GetSceneObject() const override { return &GetGameObject(); }

protected:
    void UpdateValue(float ratio) override { Applied.push_back(ratio); }
};

// A fresh runtime whose frames last exactly what each test says.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() { Engine::Time::SetMaximumDeltaTime(10.0f); }

    void Frame(double delta) {
        runtime.SetFrameDelta(delta);
        runtime.RunFrame();
    }

    Engine::Runtime runtime;
    Engine::GameObject* object = Engine::GameObject::Create("host");
    Host* host = object->AddComponent<Host>();
};

} // namespace TweenTesting
