#pragma once

#include "framework/events/Callback.h"
#include "framework/events/ISignal.h"
#include "framework/events/ListenerList.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace Corvane::Signals {

template <class... T>
class Signal;

// An ordered list of listeners without arguments. A callback registered twice (same target and
// function) is kept once; a one-shot listener leaves after its first call. Listeners may add,
// remove, clear or invoke from inside a call (see ListenerList), and may even destroy the object
// that owns the signal: the walk then ends after the running listener.
//
// A signal belongs to the object that declares it: copying that object gives the copy a new,
// empty signal, and assigning leaves the listeners where they are.
template <>
class Signal<> : public ISignal {
public:
    using Listener = Callback<>;

    Signal() : _state(std::make_shared<State>()) {}
    Signal(const Signal&) : Signal() {}
    Signal& operator=(const Signal&) { return *this; }
    ~Signal() override {
        if (_state) _state->Plain.Clear();
    }

    void AddListener(Listener callback, bool once = false) { _state->Plain.Add(std::move(callback), once); }
    template <class C, class M>
        requires std::is_invocable_v<M, C*>
    void AddListener(C* target, M method, bool once = false) {
        AddListener(Listener(target, method), once);
    }
    void AddOnce(Listener callback) { AddListener(std::move(callback), true); }
    template <class C, class M>
        requires std::is_invocable_v<M, C*>
    void AddOnce(C* target, M method) {
        AddListener(Listener(target, method), true);
    }

    void RemoveListener(const Listener& callback) { _state->Plain.Remove(callback.Key()); }
    void RemoveListener(const CallbackKey& key) { _state->Plain.Remove(key); }
    template <class C, class M>
        requires std::is_invocable_v<M, C*>
    void RemoveListener(C* target, M method) {
        RemoveListener(Listener(target, method));
    }

    bool Has(const Listener& callback) const { return _state->Plain.Has(callback.Key()); }
    template <class C, class M>
        requires std::is_invocable_v<M, C*>
    bool Has(C* target, M method) const {
        return Has(Listener(target, method));
    }

    // Calls the listeners without arguments in registration order.
    void Invoke() {
        std::shared_ptr<State> state = _state; // survives the signal's owner being destroyed by a listener
        state->Plain.Invoke();
    }

    void Clear() override { _state->Plain.Clear(); }
    void Dispose() override { Clear(); }

    size_t ListenerCount() const { return _state->Plain.Count(); }

protected:
    struct State {
        virtual ~State() = default;
        Detail::ListenerList<> Plain;
    };
    explicit Signal(std::shared_ptr<State> state) : _state(std::move(state)) {}

    std::shared_ptr<State> _state;
};

// A signal whose listeners take one value of type T; it is a Signal<> as well and can hold
// listeners without arguments too. Invoke(value) calls the listeners taking the value, then those
// without arguments; the inherited Invoke() only the latter.
template <class T>
class Signal<T> : public Signal<> {
    template <class C, class M>
    static constexpr bool TakesValue = std::is_invocable_v<M, C*, const T&> && !std::is_invocable_v<M, C*>;

public:
    using Listener = Callback<const T&>;
    using Signal<>::AddListener;
    using Signal<>::AddOnce;
    using Signal<>::Has;
    using Signal<>::Invoke;
    using Signal<>::RemoveListener;

    Signal() : Signal<>(std::make_shared<TypedState>()) {}
    Signal(const Signal&) : Signal() {}
    Signal& operator=(const Signal&) { return *this; }
    ~Signal() override {
        if (_state) Typed().Values.Clear();
    }

    void AddListener(Listener callback, bool once = false) { Typed().Values.Add(std::move(callback), once); }
    // A member function taking the value. One without arguments goes to the inherited overload:
    // the two templates' constraints never hold at once, so a call is never ambiguous.
    template <class C, class M>
        requires TakesValue<C, M>
    void AddListener(C* target, M method, bool once = false) {
        AddListener(Listener(target, method), once);
    }
    void AddOnce(Listener callback) { AddListener(std::move(callback), true); }
    template <class C, class M>
        requires TakesValue<C, M>
    void AddOnce(C* target, M method) {
        AddListener(target, method, true);
    }

    void RemoveListener(const Listener& callback) { Typed().Values.Remove(callback.Key()); }
    template <class C, class M>
        requires TakesValue<C, M>
    void RemoveListener(C* target, M method) {
        RemoveListener(Listener(target, method));
    }

    bool Has(const Listener& callback) const { return Typed().Values.Has(callback.Key()); }
    template <class C, class M>
        requires TakesValue<C, M>
    bool Has(C* target, M method) const {
        return Has(Listener(target, method));
    }

    void Invoke(const T& value) {
        std::shared_ptr<State> state = _state;
        auto& typed = static_cast<TypedState&>(*state);
        typed.Values.Invoke(value);
        typed.Plain.Invoke();
    }

    // Removes both kinds of listeners.
    void Clear() override {
        Signal<>::Clear();
        Typed().Values.Clear();
    }
    void Dispose() override { Clear(); }

    size_t ValueListenerCount() const { return Typed().Values.Count(); }

private:
    struct TypedState : State {
        Detail::ListenerList<T> Values;
    };
    TypedState& Typed() const { return static_cast<TypedState&>(*_state); }
};

} // namespace Corvane::Signals
