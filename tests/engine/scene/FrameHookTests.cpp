#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The frame walks skip classes that leave a hook as the empty default; every class that does
// override one still hears it, however it is declared.
class Quiet : public Behaviour<Quiet> {
public:
    int Starts = 0;
    void Start() override { ++Starts; }
};

// Derived from a component type without a Behaviour<> of its own.
class LooseUpdater : public Quiet {
public:
    int Updates = 0;
    void Update() override { ++Updates; }
};

class LateOnly : public Behaviour<LateOnly, Quiet> {
public:
    int Lates = 0;
    void LateUpdate() override { ++Lates; }
};

class Fixed : public Behaviour<Fixed> {
public:
    int Steps = 0;
    void FixedUpdate() override { ++Steps; }
};

TEST(FrameHooks, EveryOverriddenHookIsCalledWhateverTheDeclaration) {
    Runtime runtime;
    GameObject* o = GameObject::Create("o");
    auto* quiet = o->AddComponent<Quiet>();
    auto* loose = o->AddComponent<LooseUpdater>();
    auto* late = o->AddComponent<LateOnly>();
    auto* fixed = o->AddComponent<Fixed>();
    runtime.RunFrames(3);
    EXPECT_EQ(quiet->Starts, 1);
    EXPECT_EQ(loose->Starts, 1);
    EXPECT_EQ(loose->Updates, 3);
    EXPECT_EQ(late->Starts, 1);
    EXPECT_EQ(late->Lates, 3);
    EXPECT_GT(fixed->Steps, 0);
}

} // namespace
