/*
 * Keeps completion callbacks until the producer calls Complete, then runs them with the operation
 * as argument; one added later runs inside OnCompleted itself.
 */
#include "engine/routines/AsyncOperation.h"

#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace Engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (_done) {
        try {
            callback(*this);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in an async operation's completion callback: ") + e.what());
        }
        return;
    }
    _completed.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    if (_done) return;
    _progress = 1.0f;
    _done = true;
    // Callbacks run from a local list because one may call OnCompleted again: _done is already
    // true, so the new callback runs at once and the loop's vector never changes.
    auto callbacks = std::move(_completed);
    _completed.clear();
    for (auto& callback : callbacks) {
        try {
            callback(*this);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in an async operation's completion callback: ") + e.what());
        } catch (...) {
            Log::Error("Exception in an async operation's completion callback");
        }
    }
}

} // namespace Engine
