#pragma once

#include "engine/routines/AsyncOperation.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Waits.h"
#include "framework/async/AwaiterCoroutine.h"
#include "framework/async/AwaiterCoroutineWaitForMainThread.h"
#include "framework/async/CustomYieldInstruction.h"
#include "framework/async/WaitMarkers.h"

#include <memory>
#include <type_traits>

// Frame-routine instructions awaited from an asynchronous method (an Engine::Task):
//
//     co_await Corvane::Async::GetAwaiter(FadeIn(view));                 // a frame routine
//     co_await Corvane::Async::GetAwaiter(Engine::WaitForSeconds(0.5));  // an engine wait
//     co_await Corvane::Async::WaitForNextFrame{};
//     co_await Corvane::Async::WaitForMainThread{};
//
// Each call returns a new awaiter whose wrapper routine starts at once (the main-thread form
// starts none). A routine that ends in its first step has completed before the await asks, so
// the method goes on without waiting.
namespace Corvane::Async {

inline AwaiterCoroutine<Engine::Routine> GetAwaiter(Engine::Routine routine) {
    return AwaiterCoroutine<Engine::Routine>(std::move(routine));
}
inline AwaiterCoroutine<WaitForNextFrame> GetAwaiter(WaitForNextFrame instruction) {
    return AwaiterCoroutine<WaitForNextFrame>(instruction);
}
inline AwaiterCoroutineWaitForMainThread GetAwaiter(WaitForMainThread) { return AwaiterCoroutineWaitForMainThread(); }

// The engine's waits: next frame, seconds of game or real time, end of frame, next fixed step,
// until / while a condition.
template <class Wait>
    requires std::is_base_of_v<Engine::Detail::WaitBase, Wait>
AwaiterCoroutine<Wait> GetAwaiter(Wait instruction) {
    return AwaiterCoroutine<Wait>(std::move(instruction));
}
// An asynchronous engine operation (a scene load, a resource load): until it is done.
using OperationAwaiter = AwaiterCoroutine<std::shared_ptr<Engine::AsyncOperation>>;
inline OperationAwaiter GetAwaiter(std::shared_ptr<Engine::AsyncOperation> operation) {
    return OperationAwaiter(std::move(operation));
}
// A custom wait instruction (copied into the wrapper).
template <class Instruction>
    requires std::is_base_of_v<CustomYieldInstruction, Instruction> && std::is_copy_constructible_v<Instruction>
AwaiterCoroutine<Instruction> GetAwaiter(Instruction instruction) {
    return AwaiterCoroutine<Instruction>(std::move(instruction));
}

// The two markers are awaitable as they are.
inline AwaiterCoroutine<WaitForNextFrame> operator co_await(WaitForNextFrame instruction) {
    return GetAwaiter(instruction);
}
inline AwaiterCoroutineWaitForMainThread operator co_await(WaitForMainThread instruction) {
    return GetAwaiter(instruction);
}

} // namespace Corvane::Async
