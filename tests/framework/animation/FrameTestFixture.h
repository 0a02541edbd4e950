#pragma once

#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace AnimationTesting {

class Host : public Engine::Behaviour<Host> {};

// A fresh runtime whose frames last exactly what each test says, and a host to run routines on.
class FrameTest : public ::testing::Test {
protected:
    FrameTest() { Engine::Time::SetMaximumDeltaTime(10.0f); }

    // Runs one frame of the given length (real seconds; scaled by the time scale).
    void Frame(double delta) {
        runtime.SetFrameDelta(delta);
        runtime.RunFrame();
    }

    Engine::Runtime runtime;
    Engine::GameObject* object = Engine::GameObject::Create("host");
    Host* host = object->AddComponent<Host>();
};

} // namespace AnimationTesting
