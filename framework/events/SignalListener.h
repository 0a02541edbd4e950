#pragma once

#include "framework/events/Callback.h"

#include <utility>

namespace Corvane::Signals {

// One registration on a signal: the callback and whether it leaves after its first call.
// SignalListener<> holds callbacks without arguments, SignalListener<T> callbacks taking a T.
// Its list owns it; a walk that is calling it when it leaves keeps it until the call returns.
template <class... T>
class SignalListener {
public:
    using CallbackType = Callback<const T&...>;

    SignalListener(CallbackType action, bool once) : Action(std::move(action)), Once(once) {}
    SignalListener(const SignalListener&) = delete;
    SignalListener& operator=(const SignalListener&) = delete;

    // Marks the registration over: it clears the once flag and calls nothing more. The callback
    // itself goes with the registration, so one that is running is never released while it runs.
    void Dispose() {
        Once = false;
        _disposed = true;
    }
    bool IsDisposed() const { return _disposed; }

    // Calls the callback. A disposed registration has left its list, so no walk reaches it.
    void Call(const T&... values) { Action(values...); }

    CallbackType Action;
    bool Once;

private:
    bool _disposed = false;
};

} // namespace Corvane::Signals
