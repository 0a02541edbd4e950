/*
 * Checks the allocation counter against known patterns: different forms of new, containers that
 * stay within reserved storage, and a worker thread. Each test compares differences from an
 * AllocationScope, so what was allocated before the scope opened does not matter.
 */
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

// Keeps the compiler from pairing away a new with its delete.
void* volatile sink = nullptr;

// An alignment of 64 is above the usual default for new, so new Wide() picks the overload that
// takes an alignment.
struct alignas(64) Wide {
    char Bytes[64];
};

TEST(AllocationCounter, CountsEveryFormOfNewOnItsThread) {
    Support::AllocationScope scope;
    EXPECT_EQ(scope.Allocations(), 0u);

    auto* one = new int(7);
    sink = one;
    delete one;
    auto* many = new int[5];
    sink = many;
    delete[] many;
    auto* quiet = new (std::nothrow) double(1.0);
    sink = quiet;
    delete quiet;
    auto* wide = new Wide();
    sink = wide;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 64, 0u);
    delete wide;

    EXPECT_EQ(scope.Allocations(), 4u);
    // With a 4-byte int and an 8-byte double this is 4 + 20 + 8 + 64 = 96 bytes.
    EXPECT_GE(scope.Bytes(), sizeof(int) + 5 * sizeof(int) + sizeof(double) + sizeof(Wide));
    EXPECT_GE(scope.AllThreadsAllocations(), 4u);

    scope.Restart();
    EXPECT_EQ(scope.Allocations(), 0u);
}

TEST(AllocationCounter, ReusedStorageCountsNothing) {
    std::vector<int> values;
    values.reserve(64);
    std::string text;
    text.reserve(100);
    // Opened after both reserves, so their blocks are not counted.
    Support::AllocationScope scope;
    for (int i = 0; i < 64; ++i) values.push_back(i);
    // Clearing keeps the capacity, so the second 64 values fit in the same block.
    values.clear();
    for (int i = 0; i < 64; ++i) values.push_back(i);
    text.assign(90, 'x');
    EXPECT_EQ(scope.Allocations(), 0u);
    values.push_back(65); // grows past the reserve
    EXPECT_EQ(scope.Allocations(), 1u);
}

TEST(AllocationCounter, OtherThreadsShowOnlyInTheProcessCount) {
    Support::AllocationScope scope;
    // Starting a thread allocates its start-up state on this thread; the string is the worker's.
    std::thread worker([] { sink = new std::string(100, 'y'); });
    // Joining makes the worker's write to sink and its counts visible here.
    worker.join();
    delete static_cast<std::string*>(sink);
    uint64_t mine = scope.Allocations();
    EXPECT_LE(mine, 2u);
    // The worker's string adds at least one allocation that this thread's count does not hold.
    EXPECT_GE(scope.AllThreadsAllocations(), mine + 1);
}

} // namespace
