// The frame walks of a context and event dispatch through its tree allocate nothing once the
// tree is built.
#include "tests/framework/context/ContextTestTypes.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace ContextTest;

namespace {

// Takes part in every walk and hears Score through a member function and Ping through a lambda.
class Quiet : public Controller, public IUpdatable, public ILateUpdatable, public IFixedUpdatable {
public:
    Quiet() {
        AddListener(Score(), this, &Quiet::OnScored);
        AddListener(Ping(), Corvane::Signals::Callback<>([this] { ++Calls; }));
    }
    void OnScored(const int& value) { Calls += value; }
    void Update(float) override { ++Calls; }
    void LateUpdate(float) override { ++Calls; }
    void FixedUpdate() override { ++Calls; }
    long Calls = 0;
};

} // namespace

TEST(SteadyStateAllocation, FrameWalksAndDispatchAllocateNothing) {
    Engine::Runtime runtime;
    auto* context = Engine::GameObject::Create("context")->AddComponent<TestContext>();
    runtime.RunFrame(); // the context initialises
    std::vector<std::shared_ptr<Quiet>> all;
    for (int branch = 0; branch < 10; ++branch) {
        auto parent = std::make_shared<Quiet>();
        for (int leaf = 0; leaf < 9; ++leaf) {
            auto child = std::make_shared<Quiet>();
            parent->AddController(child);
            all.push_back(child);
        }
        if (branch == 3) parent->SetActive(false); // an inactive subtree is skipped, not copied
        context->Root().AddController(parent);
        all.push_back(parent);
    }
    auto walkAndDispatch = [&] {
        context->FixedUpdate();
        context->Update();
        context->DispatchEvent(Score(), 2);
        context->DispatchEvent(Ping());
        context->LateUpdate();
    };
    walkAndDispatch(); // warm-up

    Support::AllocationScope scope;
    for (int frame = 0; frame < 100; ++frame) walkAndDispatch();
    EXPECT_EQ(static_cast<long>(scope.Allocations()), 0);
    EXPECT_EQ(all.front()->Calls, 101 * 6);
    EXPECT_EQ(all[3 * 10]->Calls, 0); // under the inactive parent
}
