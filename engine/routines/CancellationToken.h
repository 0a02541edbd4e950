#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Engine {

// Thrown out of a wait whose cancellation token fired; a task ending with it is Canceled
// (not Faulted) and a frame routine ending with it ends quietly.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

namespace Detail {
struct CancellationState {
    bool Canceled = false;
    int NextId = 1;
    std::vector<std::pair<int, std::function<void()>>> Callbacks;
};
} // namespace Detail

// A view of a CancellationTokenSource; the default token is never canceled.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return _state && _state->Canceled; }
    bool CanBeCanceled() const { return _state != nullptr; }
    // Throws OperationCanceledException when canceled.
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }
    // Called once when the source cancels (at once when it already has). Returns an id for
    // Unregister; 0 for a token that can never be canceled.
    int Register(std::function<void()> callback) const;
    void Unregister(int id) const;

    bool operator==(const CancellationToken& other) const { return _state == other._state; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) : _state(std::move(state)) {}
    std::shared_ptr<Detail::CancellationState> _state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : _state(std::make_shared<Detail::CancellationState>()) {}

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return _state->Canceled; }
    // Marks the token canceled and runs its callbacks in registration order (once).
    // Waits observe it at their next check, in the frame's routine step.
    void Cancel();

private:
    std::shared_ptr<Detail::CancellationState> _state;
};

} // namespace Engine
