/*
 * Completes an awaiter's shared state, resuming the waiting method, and cancels that wait when the
 * wrapper routine's frame goes before it ended.
 */
#include "framework/async/AwaiterCoroutine.h"

#include "engine/routines/CancellationToken.h"

namespace Corvane::Async::Detail {

void AwaiterState::SetCompleted(bool value) {
    IsCompleted = value;
    if (!value || !Continuation) return;
    // Moved out and cleared before the call, so a nested completion cannot run it twice.
    std::function<void()> continuation = std::move(Continuation);
    Continuation = nullptr;
    continuation();
}

StopGuard::~StopGuard() {
    if (Ended || !State || State->IsCompleted) return;
    AwaiterCoroutineer::SynchronizationContext().Post([state = State] {
        if (state->IsCompleted) return;
        state->Error = std::make_exception_ptr(Engine::OperationCanceledException());
        state->SetCompleted(true);
    });
}

} // namespace Corvane::Async::Detail
