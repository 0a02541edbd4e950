/*
 * Wraps the engine's waits in coroutines that start running inside the call, joins several tasks
 * into one, and logs task errors that were never read.
 */
#include "engine/routines/Task.h"

#include "engine/core/Log.h"

namespace Engine {
namespace Detail {

void ReportUnobserved(const std::exception_ptr& error) {
    try {
        // Rethrowing recovers the exception's real type. Since a destructor calls this, the
        // catch-all also keeps types outside std::exception from escaping and ending the program.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("Unobserved exception in a task: ") + e.what());
    } catch (...) {
        Log::Error("Unobserved exception in a task: unknown exception");
    }
}

} // namespace Detail

namespace Tasks {

Task<> Delay(double seconds, CancellationToken token, bool unscaled) {
    if (unscaled) co_await WaitForSecondsRealtime(seconds, token);
    else co_await WaitForSeconds(seconds, token);
}

Task<> NextFrame(CancellationToken token) { co_await Engine::NextFrame(token); }

Task<> DelayFrames(int frames, CancellationToken token) {
    for (int i = 0; i < frames; ++i) co_await Engine::NextFrame(token);
}

Task<> WaitUntil(std::function<bool()> condition, CancellationToken token) {
    co_await Engine::WaitUntil(std::move(condition), token);
}

Task<> WaitWhile(std::function<bool()> condition, CancellationToken token) {
    co_await Engine::WaitWhile(std::move(condition), token);
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    // The tasks are already running, so awaiting them in turn lasts only as long as the slowest:
    // delays of 1 s and 3 s end after 3 s. The error kept is the first in list order, not in time.
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

Task<size_t> WhenAny(std::vector<Task<>> tasks) {
    auto source = std::make_shared<TaskCompletionSource<size_t>>();
    for (size_t i = 0; i < tasks.size(); ++i) {
        // A faulted or canceled task counts as completed too. Later completions find the result
        // set and change nothing.
        tasks[i].OnCompleted([source, i] { source->TrySetResult(i); });
    }
    co_return co_await source->GetTask();
}

} // namespace Tasks
} // namespace Engine
