#pragma once

#include "engine/routines/Waits.h"

namespace Corvane::Async {

// A wait of our own: a frame routine (or a task) that awaits it resumes once KeepWaiting()
// returns false; it is asked at once and then once per frame. An exception thrown by
// KeepWaiting is raised at the co_await, inside the routine that waits.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool KeepWaiting() = 0;
};

// The instruction must outlive the wait (a temporary in the co_await expression does).
inline Engine::WaitWhile operator co_await(CustomYieldInstruction& instruction) {
    return Engine::WaitWhile([&instruction] { return instruction.KeepWaiting(); });
}
inline Engine::WaitWhile operator co_await(CustomYieldInstruction&& instruction) {
    return Engine::WaitWhile([&instruction] { return instruction.KeepWaiting(); });
}

} // namespace Corvane::Async
