#include "framework/async/AwaiterCoroutineWaitForMainThread.h"

namespace Corvane::Async {

void AwaiterCoroutineWaitForMainThread::OnCompleted(std::function<void()> continuation) {
    _state->Continuation = std::move(continuation);
    MainThreadContext context = AwaiterCoroutineer::SynchronizationContext();
    if (context.IsCurrent()) {
        SetIsCompleted(true);
        return;
    }
    // Nothing of this awaiter is touched after the post: the main thread may resume at once.
    context.Post([state = _state] { state->SetCompleted(true); });
}

} // namespace Corvane::Async
