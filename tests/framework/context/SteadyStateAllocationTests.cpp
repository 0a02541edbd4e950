// The frame walks of a context and event dispatch through its tree allocate nothing once the
// tree is built.
//
// The counter is a replaced global operator new local to this test program, kept to the few
// lines it needs; a shared allocation counter for tests replaces it when there is one.
#include "tests/framework/context/ContextTestTypes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

// Out of line, so the compiler never sees malloc and free meet new and delete inside one function.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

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

    const long before = g_allocations.load();
    for (int frame = 0; frame < 100; ++frame) walkAndDispatch();
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(all.front()->Calls, 101 * 6);
    EXPECT_EQ(all[3 * 10]->Calls, 0); // under the inactive parent
}
