#pragma once

#include "framework/events/Callback.h"
#include "framework/events/CorvaneEvent.h"
#include "framework/events/ISignal.h"
#include "framework/events/Signal.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace Corvane::Essence {

// A controller's listeners, one signal per event, keyed by the event's Hash: a Signal<> for a
// CorvaneEvent<>, a Signal<T> for a CorvaneEvent<T> (holding its listeners taking the value and
// those without arguments). An entry appears on the first subscription and stays, possibly
// empty, until RemoveAllEvents. The entries are a vector sorted by hash (a controller listens to
// a handful of events): delivery is a binary search and one call, and allocates nothing. Each
// signal lives on the heap, so a new entry never moves a signal that is being invoked.
class EventBus {
public:
    EventBus() = default;
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    void AddListener(const CorvaneEvent<>& event, Signals::Callback<> callback) {
        PlainSignal(event).AddListener(std::move(callback));
    }
    template <class T>
    void AddListener(const CorvaneEvent<T>& event, std::type_identity_t<Signals::Callback<const T&>> callback) {
        TypedSignal(event).AddListener(std::move(callback));
    }
    template <class T>
    void AddListener(const CorvaneEvent<T>& event, std::type_identity_t<Signals::Callback<>> callback) {
        static_cast<Signals::Signal<>&>(TypedSignal(event)).AddListener(std::move(callback));
    }

    void RemoveListener(const CorvaneEvent<>& event, const Signals::Callback<>& callback) {
        if (Entry* entry = Find(event)) static_cast<Signals::Signal<>&>(*entry->Signal).RemoveListener(callback);
    }
    template <class T>
    void RemoveListener(const CorvaneEvent<T>& event, const std::type_identity_t<Signals::Callback<const T&>>& callback) {
        if (Entry* entry = Find(event)) static_cast<Signals::Signal<T>&>(*entry->Signal).RemoveListener(callback);
    }
    template <class T>
    void RemoveListener(const CorvaneEvent<T>& event, const std::type_identity_t<Signals::Callback<>>& callback) {
        if (Entry* entry = Find(event)) static_cast<Signals::Signal<>&>(*entry->Signal).RemoveListener(callback);
    }

    void ReceiveEvent(const CorvaneEvent<>& event) { Deliver(event, nullptr); }
    template <class T>
    void ReceiveEvent(const CorvaneEvent<T>& event, const std::type_identity_t<T>& value) {
        Deliver(event, &value);
    }
    // The typed delivery with the value behind a pointer to the event's T (none for a plain event).
    void ReceiveEventValue(const CorvaneEventBase& event, const void* value) { Deliver(event, value); }

    void RemoveAllEvents() {
        for (auto& entry : _signals) entry.Signal->Clear();
        // Released after the list is empty: a signal being invoked ends its walk.
        std::vector<Entry> removed;
        removed.swap(_signals);
    }

    bool HasSignal(const CorvaneEventBase& event) const {
        auto it = LowerBound(event.Hash());
        return it != _signals.end() && it->Hash == event.Hash();
    }

private:
    struct Entry {
        int32_t Hash = 0;
        std::unique_ptr<Signals::ISignal> Signal;
        void (*Invoke)(Signals::ISignal&, const void*) = nullptr;
    };

    std::vector<Entry>::const_iterator LowerBound(int32_t hash) const {
        return std::lower_bound(_signals.begin(), _signals.end(), hash,
                                [](const Entry& e, int32_t h) { return e.Hash < h; });
    }

    // Read the signal and its invoker before calling: the call may add entries and move the vector.
    void Deliver(const CorvaneEventBase& event, const void* value) {
        const int32_t hash = event.Hash();
        auto it = LowerBound(hash);
        if (it == _signals.end() || it->Hash != hash) return;
        Signals::ISignal& signal = *it->Signal;
        it->Invoke(signal, value);
    }

    Entry& FindOrAdd(const CorvaneEventBase& event) {
        const int32_t hash = event.Hash();
        auto it = LowerBound(hash);
        if (it != _signals.end() && it->Hash == hash) return _signals[static_cast<size_t>(it - _signals.begin())];
        auto at = _signals.insert(_signals.begin() + (it - _signals.begin()), Entry{});
        at->Hash = hash;
        return *at;
    }

    Entry* Find(const CorvaneEventBase& event) {
        auto it = LowerBound(event.Hash());
        if (it == _signals.end() || it->Hash != event.Hash()) return nullptr;
        return &_signals[static_cast<size_t>(it - _signals.begin())];
    }

    Signals::Signal<>& PlainSignal(const CorvaneEvent<>& event) {
        Entry& entry = FindOrAdd(event);
        if (!entry.Signal) {
            entry.Signal = std::make_unique<Signals::Signal<>>();
            entry.Invoke = [](Signals::ISignal& signal, const void*) { static_cast<Signals::Signal<>&>(signal).Invoke(); };
        }
        return static_cast<Signals::Signal<>&>(*entry.Signal);
    }

    template <class T>
    Signals::Signal<T>& TypedSignal(const CorvaneEvent<T>& event) {
        Entry& entry = FindOrAdd(event);
        if (!entry.Signal) {
            entry.Signal = std::make_unique<Signals::Signal<T>>();
            entry.Invoke = [](Signals::ISignal& signal, const void* value) {
                static_cast<Signals::Signal<T>&>(signal).Invoke(*static_cast<const T*>(value));
            };
        }
        return static_cast<Signals::Signal<T>&>(*entry.Signal);
    }

    std::vector<Entry> _signals;
};

} // namespace Corvane::Essence
