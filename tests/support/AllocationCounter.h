#pragma once
// Counts heap allocations made through the global operator new (every form: plain, array, nothrow,
// aligned). Linking this library replaces the global operator new and delete of the whole
// executable, so only tests and benchmarks link it, never the game.
//
//     Support::AllocationScope scope;
//     runtime.RunFrames(600);
//     EXPECT_EQ(scope.Allocations(), 0u);
//
// The counts are kept per thread, so a scope reads what its own thread allocated (a test's
// frames run on the main thread; a stray worker elsewhere in the process does not disturb it),
// and for the whole process.
#include <cstddef>
#include <cstdint>

namespace Support {

struct AllocationTally {
    uint64_t Allocations = 0;
    uint64_t Bytes = 0;
};

class AllocationCounter {
public:
    // Totals since the thread (or the process) started.
    static AllocationTally ThisThread();
    static AllocationTally AllThreads();
};

// Reads the counts between its construction (or the last Restart) and each call.
class AllocationScope {
public:
    AllocationScope() { Restart(); }

    void Restart();
    // Made by the thread that made the scope (call from that thread).
    uint64_t Allocations() const;
    uint64_t Bytes() const;
    // Made by every thread of the process.
    uint64_t AllThreadsAllocations() const;

private:
    AllocationTally _thread;
    AllocationTally _all;
};

} // namespace Support
