/*
 * Tokens share one state with their source: Register stores callbacks there under an id, and
 * Cancel sets the flag, then empties the list and runs them.
 */
#include "engine/routines/CancellationToken.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Engine {

int CancellationToken::Register(std::function<void()> callback) const {
    if (!_state || !callback) return 0;
    if (_state->Canceled) {
        callback();
        // Nothing was stored, and stored ids start at 1, so passing this 0 to Unregister removes
        // nothing.
        return 0;
    }
    int id = _state->NextId++;
    _state->Callbacks.emplace_back(id, std::move(callback));
    return id;
}

void CancellationToken::Unregister(int id) const {
    if (!_state) return;
    auto& callbacks = _state->Callbacks;
    callbacks.erase(std::remove_if(callbacks.begin(), callbacks.end(), [id](auto& c) { return c.first == id; }),
                    callbacks.end());
}

void CancellationTokenSource::Cancel() {
    if (_state->Canceled) return;
    _state->Canceled = true;
    // Unregister called from a callback searches the emptied shared list, so callbacks later in
    // this pass still run.
    auto callbacks = std::move(_state->Callbacks);
    _state->Callbacks.clear();
    for (auto& [id, callback] : callbacks) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a cancellation callback: ") + e.what());
        }
    }
}

} // namespace Engine
