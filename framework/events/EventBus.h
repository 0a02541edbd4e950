#pragma once

#include "framework/events/Callback.h"
#include "framework/events/CorvaneEvent.h"
#include "framework/events/ISignal.h"
#include "framework/events/Signal.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace Corvane::Essence {

// A controller's listeners, one signal per event, keyed by the event's Hash: a Signal<> for a
// CorvaneEvent<>, a Signal<T> for a CorvaneEvent<T> (holding its listeners taking the value and
// those without arguments). An entry appears on the first subscription and stays, possibly
// empty, until RemoveAllEvents.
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

    void ReceiveEvent(const CorvaneEvent<>& event) {
        if (Entry* entry = Find(event)) entry->Invoke(*entry->Signal, nullptr);
    }
    template <class T>
    void ReceiveEvent(const CorvaneEvent<T>& event, const std::type_identity_t<T>& value) {
        if (Entry* entry = Find(event)) entry->Invoke(*entry->Signal, &value);
    }
    // The typed delivery with the value behind a pointer to the event's T (none for a plain event).
    void ReceiveEventValue(const CorvaneEventBase& event, const void* value) {
        if (Entry* entry = Find(event)) entry->Invoke(*entry->Signal, value);
    }

    void RemoveAllEvents() {
        for (auto& [hash, entry] : _signals) entry.Signal->Clear();
        _signals.clear();
    }

    bool HasSignal(const CorvaneEventBase& event) const { return _signals.contains(event.Hash()); }

private:
    struct Entry {
        std::unique_ptr<Signals::ISignal> Signal;
        void (*Invoke)(Signals::ISignal&, const void*);
    };

    Entry* Find(const CorvaneEventBase& event) {
        auto it = _signals.find(event.Hash());
        return it == _signals.end() ? nullptr : &it->second;
    }

    Signals::Signal<>& PlainSignal(const CorvaneEvent<>& event) {
        Entry& entry = _signals[event.Hash()];
        if (!entry.Signal) {
            entry.Signal = std::make_unique<Signals::Signal<>>();
            entry.Invoke = [](Signals::ISignal& signal, const void*) { static_cast<Signals::Signal<>&>(signal).Invoke(); };
        }
        return static_cast<Signals::Signal<>&>(*entry.Signal);
    }

    template <class T>
    Signals::Signal<T>& TypedSignal(const CorvaneEvent<T>& event) {
        Entry& entry = _signals[event.Hash()];
        if (!entry.Signal) {
            entry.Signal = std::make_unique<Signals::Signal<T>>();
            entry.Invoke = [](Signals::ISignal& signal, const void* value) {
                static_cast<Signals::Signal<T>&>(signal).Invoke(*static_cast<const T*>(value));
            };
        }
        return static_cast<Signals::Signal<T>&>(*entry.Signal);
    }

    std::unordered_map<int32_t, Entry> _signals;
};

} // namespace Corvane::Essence
