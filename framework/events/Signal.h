#pragma once

#include "framework/events/Callback.h"
#include "framework/events/ISignal.h"
#include "framework/events/ListenerList.h"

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

    Signal() = default;
    Signal(const Signal&) : Signal() {}
    Signal& operator=(const Signal&) { return *this; }
    ~Signal() override = default;

    void AddListener(Listener callback, bool once = false) { _plain.Add(std::move(callback), once); }
    template <class C, class M>
        requires std::is_invocable_v<M, C*>
    void AddListener(C* target, M method, bool once = false) {
        AddListener(Listener(target, method), once);
    }
    // The member function fixed in the code: signal.AddListener<&View::OnClicked>(this).
    template <auto Method, class C>
        requires std::is_invocable_v<decltype(Method), C*>
    void AddListener(C* target, bool once = false) {
        AddListener(Listener::template Bind<Method>(target), once);
    }
    void AddOnce(Listener callback) { AddListener(std::move(callback), true); }
    template <class C, class M>
        requires std::is_invocable_v<M, C*>
    void AddOnce(C* target, M method) {
        AddListener(Listener(target, method), true);
    }

    void RemoveListener(const Listener& callback) { _plain.Remove(callback.Key()); }
    void RemoveListener(const CallbackKey& key) { _plain.Remove(key); }
    template <class C, class M>
        requires std::is_invocable_v<M, C*>
    void RemoveListener(C* target, M method) {
        RemoveListener(Listener(target, method));
    }

    bool Has(const Listener& callback) const { return _plain.Has(callback.Key()); }
    template <class C, class M>
        requires std::is_invocable_v<M, C*>
    bool Has(C* target, M method) const {
        return Has(Listener(target, method));
    }

    // Calls the listeners without arguments in registration order.
    void Invoke() { _plain.Invoke(); }

    void Clear() override { _plain.Clear(); }
    void Dispose() override { Clear(); }

    size_t ListenerCount() const { return _plain.Count(); }

protected:
    // False when a listener destroyed the signal.
    bool InvokePlain() { return _plain.Invoke(); }

private:
    Detail::ListenerList<> _plain;
};

// A signal whose listeners take one value of type T; it is a Signal<> as well and can hold
// listeners without arguments too. Invoke(value) calls the listeners taking the value, then those
// without arguments; the inherited Invoke() only the latter.
//
// Each call form is declared here once for both kinds, rather than brought in from Signal<>: a
// member-function template inherited beside one declared here with another constraint would make
// the call ambiguous.
template <class T>
class Signal<T> : public Signal<> {
public:
    using Listener = Callback<const T&>;
    using PlainListener = Callback<>;
    using Signal<>::Invoke;

    Signal() = default;
    Signal(const Signal&) : Signal() {}
    Signal& operator=(const Signal&) { return *this; }
    ~Signal() override = default;

    void AddListener(Listener callback, bool once = false) { _values.Add(std::move(callback), once); }
    void AddListener(PlainListener callback, bool once = false) { Signal<>::AddListener(std::move(callback), once); }
    // A member function taking the value, or one without arguments.
    template <class C, class M>
        requires(std::is_invocable_v<M, C*, const T&> || std::is_invocable_v<M, C*>)
    void AddListener(C* target, M method, bool once = false) {
        if constexpr (std::is_invocable_v<M, C*, const T&>) AddListener(Listener(target, method), once);
        else AddListener(PlainListener(target, method), once);
    }
    template <auto Method, class C>
        requires(std::is_invocable_v<decltype(Method), C*, const T&> || std::is_invocable_v<decltype(Method), C*>)
    void AddListener(C* target, bool once = false) {
        if constexpr (std::is_invocable_v<decltype(Method), C*, const T&>) AddListener(Listener::template Bind<Method>(target), once);
        else AddListener(PlainListener::template Bind<Method>(target), once);
    }
    void AddOnce(Listener callback) { AddListener(std::move(callback), true); }
    void AddOnce(PlainListener callback) { AddListener(std::move(callback), true); }
    template <class C, class M>
        requires(std::is_invocable_v<M, C*, const T&> || std::is_invocable_v<M, C*>)
    void AddOnce(C* target, M method) {
        AddListener(target, method, true);
    }

    void RemoveListener(const Listener& callback) { _values.Remove(callback.Key()); }
    void RemoveListener(const PlainListener& callback) { Signal<>::RemoveListener(callback); }
    // Removes a listener without arguments by its identity.
    void RemoveListener(const CallbackKey& key) { Signal<>::RemoveListener(key); }
    template <class C, class M>
        requires(std::is_invocable_v<M, C*, const T&> || std::is_invocable_v<M, C*>)
    void RemoveListener(C* target, M method) {
        if constexpr (std::is_invocable_v<M, C*, const T&>) RemoveListener(Listener(target, method));
        else RemoveListener(PlainListener(target, method));
    }

    bool Has(const Listener& callback) const { return _values.Has(callback.Key()); }
    bool Has(const PlainListener& callback) const { return Signal<>::Has(callback); }
    template <class C, class M>
        requires(std::is_invocable_v<M, C*, const T&> || std::is_invocable_v<M, C*>)
    bool Has(C* target, M method) const {
        if constexpr (std::is_invocable_v<M, C*, const T&>) return Has(Listener(target, method));
        else return Has(PlainListener(target, method));
    }

    void Invoke(const T& value) {
        if (!_values.Invoke(value)) return; // a listener destroyed the signal
        InvokePlain();
    }

    // Removes both kinds of listeners.
    void Clear() override {
        Signal<>::Clear();
        _values.Clear();
    }
    void Dispose() override { Clear(); }

    size_t ValueListenerCount() const { return _values.Count(); }

private:
    Detail::ListenerList<T> _values;
};

} // namespace Corvane::Signals
