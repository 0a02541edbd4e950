#include "engine/routines/RoutineMemory.h"

#include <array>
#include <new>

namespace Engine::Detail {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif
#else
constexpr bool Pooled = true;
#endif

constexpr std::size_t Step = 64;
constexpr std::size_t Classes = 16; // up to 1 KiB
constexpr int MaxKept = 64;

struct FreeBlock {
    FreeBlock* Next;
};

// Set when the thread's lists are gone: routines ended later (by objects of static duration,
// destroyed after the thread's own) use the global allocator.
thread_local bool listsGone = false;

// One thread's free lists; what they still hold goes back to the global allocator with the thread.
struct FreeLists {
    std::array<FreeBlock*, Classes> Heads{};
    std::array<int, Classes> Counts{};
    ~FreeLists() {
        listsGone = true;
        for (FreeBlock*& head : Heads)
            while (FreeBlock* block = head) {
                head = block->Next;
                ::operator delete(block);
            }
    }
};

FreeLists& Lists() {
    thread_local FreeLists lists;
    return lists;
}

// The size class of a block, or Classes when it is too large to keep.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / Step; }

} // namespace

bool RoutineMemoryIsPooled() { return Pooled; }

void* AllocateRoutineMemory(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!Pooled || c >= Classes || listsGone) return ::operator new(size);
    FreeLists& lists = Lists();
    if (FreeBlock* block = lists.Heads[c]) {
        lists.Heads[c] = block->Next;
        --lists.Counts[c];
        return block;
    }
    return ::operator new((c + 1) * Step); // the whole class, so any size of it fits on reuse
}

void ReleaseRoutineMemory(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (!Pooled || c >= Classes || listsGone) {
        ::operator delete(block);
        return;
    }
    FreeLists& lists = Lists();
    if (lists.Counts[c] >= MaxKept) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->Next = lists.Heads[c];
    lists.Heads[c] = free;
    ++lists.Counts[c];
}

} // namespace Engine::Detail
