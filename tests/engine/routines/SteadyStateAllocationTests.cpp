// Starting routines again and again allocates nothing once warm: their frames and strands come
// back from the routines' free lists. Nested routines, routines stopped before they end and
// routines that run to their end are all in the mix.
#include "engine/app/Runtime.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class Host : public Behaviour<Host> {};

Routine Flinch(int& steps) {
    ++steps;
    co_await NextFrame();
    ++steps;
}

Routine HitSequence(int& steps, int frames) {
    co_await Flinch(steps);
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    ++steps;
}

} // namespace

TEST(RoutineAllocation, StartingNestedRoutinesAllocatesNothingOnceWarm) {
    if (!Detail::RoutineMemoryIsPooled()) GTEST_SKIP() << "sanitizer builds give routine memory straight back";
    Runtime runtime;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    int steps = 0;
    // Each frame starts one sequence and stops one started earlier; the rest run to their end.
    auto frame = [&](int n) {
        RoutineHandle started = host->StartCoroutine(HitSequence(steps, n % 5));
        if (n % 3 == 0) host->StopCoroutine(started);
        runtime.RunFrame();
    };
    int n = 0;
    for (; n < 120; ++n) frame(n);

    const int warmSteps = steps;
    Support::AllocationScope scope;
    for (; n < 720; ++n) frame(n);
    EXPECT_EQ(static_cast<long>(scope.Allocations()), 0);
    EXPECT_GT(steps - warmSteps, 600 * 2); // the routines really ran
}
