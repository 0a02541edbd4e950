/*
 * Replaces the global operator new and delete so that allocation requests add to four running
 * totals, two for the calling thread and two for the process. The nothrow forms of new call
 * Allocate or AllocateAligned directly; the throwing forms wrap them in a retry loop. Freeing is
 * not counted, so the totals do not go down. AllocationScope stores a tally at Restart and later
 * subtracts it from the current one.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replaced global allocation functions. They sit in the same file as the counter so that
// whatever uses the counter also pulls them into the link. Memory comes from malloc and goes back
// to free, which is also what the address sanitizer intercepts: it still sees every block, it only
// stops telling new from malloc.

namespace {

// Constant initial values mean that counting needs no set-up, even for allocations made by static
// constructors.
thread_local uint64_t threadAllocations = 0;
thread_local uint64_t threadBytes = 0;
std::atomic<uint64_t> processAllocations{0};
std::atomic<uint64_t> processBytes{0};

// Runs inside operator new, so it must not allocate: that would call operator new again without
// end.
void Count(std::size_t size) noexcept {
    ++threadAllocations;
    threadBytes += size;
    // Relaxed order is enough because the totals guard no other data; the additions only have to
    // be atomic.
    processAllocations.fetch_add(1, std::memory_order_relaxed);
    processBytes.fetch_add(size, std::memory_order_relaxed);
}

void* Allocate(std::size_t size) noexcept {
    Count(size);
    // malloc(0) may return null, which would look like exhausted memory, so one byte is requested.
    // The tally still records 0 bytes.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    Count(size);
    std::size_t align = static_cast<std::size_t>(alignment);
    // posix_memalign refuses an alignment smaller than a pointer, so with 8-byte pointers a
    // request for 4 is raised to 8.
    if (align < sizeof(void*)) align = sizeof(void*);
    void* p = nullptr;
    if (posix_memalign(&p, align, size == 0 ? 1 : size) != 0) return nullptr;
    return p;
}

// A new-handler may release memory, so the request is tried again after each call to it. The loop
// ends with a block, with bad_alloc when no handler is set, or with whatever the handler throws.
// Each retry passes through Count, so a request that needed two tries is counted twice.
void* AllocateOrThrow(std::size_t size) {
    for (;;) {
        if (void* p = Allocate(size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
    for (;;) {
        if (void* p = AllocateAligned(size, alignment)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

} // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
// The nothrow forms skip the handler loop and return null after one failed attempt.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAlignedOrThrow(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAlignedOrThrow(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}

// Blocks from malloc and from posix_memalign both go back through free, so every form of delete
// can ignore its size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace Support {

AllocationTally AllocationCounter::ThisThread() { return {threadAllocations, threadBytes}; }

AllocationTally AllocationCounter::AllThreads() {
    // The two loads are separate, so another thread may allocate between them and the pair need
    // not describe one moment.
    return {processAllocations.load(std::memory_order_relaxed), processBytes.load(std::memory_order_relaxed)};
}

void AllocationScope::Restart() {
    _thread = AllocationCounter::ThisThread();
    _all = AllocationCounter::AllThreads();
}

// The subtraction is unsigned: on another thread, whose total may be smaller than the stored one,
// it would wrap to a huge number.
uint64_t AllocationScope::Allocations() const { return AllocationCounter::ThisThread().Allocations - _thread.Allocations; }

uint64_t AllocationScope::Bytes() const { return AllocationCounter::ThisThread().Bytes - _thread.Bytes; }

uint64_t AllocationScope::AllThreadsAllocations() const {
    return AllocationCounter::AllThreads().Allocations - _all.Allocations;
}

} // namespace Support
