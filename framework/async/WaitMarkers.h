#pragma once

namespace Corvane::Async {

// co_await WaitForNextFrame{} in a task resumes it one frame later.
struct WaitForNextFrame {};
// co_await WaitForMainThread{} continues on the main thread: at once when already there, else
// through the main thread's dispatch context (the engine's main-thread post queue).
struct WaitForMainThread {};

} // namespace Corvane::Async
