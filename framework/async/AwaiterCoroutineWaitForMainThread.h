#pragma once

#include "framework/async/AwaiterCoroutine.h"
#include "framework/async/WaitMarkers.h"

#include <functional>

namespace Corvane::Async {

// The main-thread await: starts no routine. On the main thread it is complete at once and the
// awaiting method goes on without suspending; on another thread the resumption is posted to the
// main thread's dispatch context.
class AwaiterCoroutineWaitForMainThread : public AwaiterCoroutine<WaitForMainThread> {
public:
    AwaiterCoroutineWaitForMainThread() = default;

    bool await_ready() {
        if (AwaiterCoroutineer::IsMainThread()) SetIsCompleted(true);
        return IsCompleted();
    }
    void OnCompleted(std::function<void()> continuation) override;
};

} // namespace Corvane::Async
