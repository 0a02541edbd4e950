#pragma once

#include <cstddef>

namespace Engine::Detail {

// Memory for routine frames and strands. Started routines come and go every frame (a hit plays a
// sequence, a bullet flies for a while), so freed blocks are kept, per thread, in free lists by
// size class (64-byte steps up to 1 KiB, at most 64 blocks a class) and handed out again: once
// warm, starting a routine allocates nothing. Larger blocks come from the global allocator.
// Address-sanitizer builds keep nothing, so a routine frame used after it ended is still caught.
void* AllocateRoutineMemory(std::size_t size);
void ReleaseRoutineMemory(void* block, std::size_t size) noexcept;
// False in the builds that keep nothing.
bool RoutineMemoryIsPooled();

} // namespace Engine::Detail
