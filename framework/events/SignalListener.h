#pragma once

#include "framework/events/Callback.h"

#include <utility>

namespace Corvane::Signals {

// One registration on a signal: the callback and whether it leaves after its first call.
// SignalListener<> holds callbacks without arguments, SignalListener<T> callbacks taking a T.
template <class... T>
class SignalListener {
public:
    using CallbackType = Callback<const T&...>;

    SignalListener(CallbackType action, bool once) : Action(std::move(action)), Once(once) {}
    SignalListener(const SignalListener&) = delete;
    SignalListener& operator=(const SignalListener&) = delete;

    // Clears the callback and the once flag. A callback that is running at that moment is
    // released when its call returns, never while it runs.
    void Dispose() {
        Once = false;
        _disposed = true;
        if (_running == 0) Action = CallbackType();
    }
    bool IsDisposed() const { return _disposed; }

    // Calls the callback (nothing once disposed).
    void Call(const T&... values) {
        if (!Action) return;
        ++_running;
        struct Done {
            SignalListener& Listener;
            ~Done() {
                if (--Listener._running == 0 && Listener._disposed) Listener.Action = CallbackType();
            }
        } done{*this};
        Action(values...);
    }

    CallbackType Action;
    bool Once;

private:
    int _running = 0;
    bool _disposed = false;
};

} // namespace Corvane::Signals
