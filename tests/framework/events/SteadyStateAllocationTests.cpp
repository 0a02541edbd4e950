// Invoking signals and delivering bus events allocates nothing once the listeners are in place.
#include "framework/events/EventBus.h"
#include "framework/events/Signal.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>

using Corvane::Signals::Callback;
using Corvane::Signals::Signal;

namespace {

// Both handlers write to one sum, so a single check shows that listeners really ran.
struct Target {
    long Sum = 0;
    void OnFired() { ++Sum; }
    void OnValue(const int& v) { Sum += v; }
};

// The scope opens just before the call and is read before it closes, so the result covers the work
// of the passed function and not the setup around it.
template <class F>
long AllocationsDuring(F&& run) {
    Support::AllocationScope scope;
    run();
    return static_cast<long>(scope.Allocations());
}

} // namespace

TEST(SteadyStateAllocation, SignalInvokesAllocateNothing) {
    Target targets[50];
    std::string captured(64, 'x'); // a capture too large to live inside the callback
    long lambdaCalls = 0;
    Signal<> plain;
    Signal<int> typed;
    for (Target& t : targets) {
        plain.AddListener(&t, &Target::OnFired);
        typed.AddListener(&t, &Target::OnValue);
        typed.AddListener(&t, &Target::OnFired);
    }
    // The string is captured by copy, so each call adds 64 to the counter.
    plain.AddListener(Callback<>([&lambdaCalls, captured] { lambdaCalls += static_cast<long>(captured.size()); }));
    typed.AddListener(Callback<const int&>([&lambdaCalls](const int& v) { lambdaCalls += v; }));
    bool nested = false;
    plain.AddListener(Callback<>([&] {
        // Stops the recursion after one level: the first call invokes the signal again, and the
        // inner call of this listener returns here. Each outer invoke therefore walks the list
        // twice.
        if (nested) return;
        nested = true;
        plain.Invoke(); // a nested walk of the same list
        nested = false;
    }));
    // Registering is where the memory goes (and shows that the counter counts).
    Target late;
    EXPECT_GT(AllocationsDuring([&] { plain.AddListener(&late, &Target::OnFired); }), 0);
    plain.Invoke(); // warm-up

    EXPECT_EQ(AllocationsDuring([&] {
                  for (int i = 0; i < 100; ++i) {
                      plain.Invoke();
                      typed.Invoke(i);
                  }
              }),
              0);
    // Zero allocations would also be measured if no listener ran; these two checks rule that out.
    EXPECT_GT(targets[0].Sum, 0);
    EXPECT_GT(lambdaCalls, 0);
}

TEST(SteadyStateAllocation, BusDeliveryAllocatesNothing) {
    Corvane::Essence::CorvaneEvent<int> scored;
    Corvane::Essence::CorvaneEvent<> pinged;
    Corvane::Essence::EventBus bus;
    Target target;
    bus.AddListener(scored, Callback<const int&>(&target, &Target::OnValue));
    bus.AddListener(scored, Callback<>(&target, &Target::OnFired));
    bus.AddListener(pinged, Callback<>(&target, &Target::OnFired));
    // One delivery before measuring keeps first-use costs out of the count.
    bus.ReceiveEvent(scored, 1);

    EXPECT_EQ(AllocationsDuring([&] {
                  for (int i = 0; i < 100; ++i) {
                      bus.ReceiveEvent(scored, i);
                      bus.ReceiveEvent(pinged);
                  }
              }),
              0);
    // The warm-up adds 2, the loop values 0 to 99 add 4950, and the plain listener adds 200, which
    // makes 5152.
    EXPECT_GT(target.Sum, 100);
}
