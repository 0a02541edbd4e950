#pragma once

#include "engine/app/Runtime.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SceneTesting {

inline void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "axis " << i;
}

class Host : public Engine::Behaviour<Host> {};

// Writes its object's name into a shared list when destroyed.
class DestroyProbe : public Engine::Behaviour<DestroyProbe> {
public:
    std::vector<std::string>* Order = nullptr;
    void OnDestroy() override {
        if (Order) Order->push_back(GetGameObject().Name());
    }
};

// A fresh runtime whose frames last exactly what each test says.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() { Engine::Time::SetMaximumDeltaTime(10.0f); }

    void Frame(double delta) {
        runtime.SetFrameDelta(delta);
        runtime.RunFrame();
    }
    // A parent with children "a", "b", "c" that record their destruction.
    Engine::GameObject* ParentWithThreeChildren() {
        Engine::GameObject* parent = Engine::GameObject::Create("parent");
        for (const char* name : {"a", "b", "c"})
            Engine::GameObject::Create(name, &parent->GetTransform())->AddComponent<DestroyProbe>()->Order = &destroyed;
        return parent;
    }

    // Before the runtime: the objects still alive at its shutdown write into it.
    std::vector<std::string> destroyed;
    Engine::Runtime runtime;
    Engine::GameObject* object = Engine::GameObject::Create("host");
    Host* host = object->AddComponent<Host>();
};

} // namespace SceneTesting
