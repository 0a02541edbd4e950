#pragma once

#include "framework/events/Callback.h"
#include "framework/events/SignalListener.h"
#include "framework/events/WalkedList.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace Corvane::Signals::Detail {

// The ordered listeners of one kind on a signal. Invoke walks them by position over the live
// list, so a listener added during a call runs in the same walk. When a listener at or before
// the position of a running walk leaves, the walk's position moves back with it: every listener
// still registered when the walk reaches it runs exactly once, and one removed before it is
// reached does not run. Walks nest (a listener may invoke the same signal again); each keeps its
// own position.
template <class... T>
class ListenerList {
public:
    using Record = SignalListener<T...>;
    using CallbackType = typename Record::CallbackType;

    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    void Add(CallbackType callback, bool once) {
        if (!callback) throw std::invalid_argument("A signal listener needs a callback.");
        if (_byKey.contains(callback.Key())) return; // the first registration keeps its own once flag
        auto record = std::make_shared<Record>(std::move(callback), once);
        _byKey.emplace(record->Action.Key(), record.get());
        _records.Append(std::move(record));
    }

    void Remove(const CallbackKey& key) {
        auto it = _byKey.find(key);
        if (it != _byKey.end()) RemoveRecord(it->second);
    }

    bool Has(const CallbackKey& key) const { return _byKey.contains(key); }
    size_t Count() const { return _records.Size(); }

    void Invoke(const T&... values) {
        // The walk holds its own reference to each record, so a record stays alive for its call.
        _records.ForEach([&](const std::shared_ptr<Record>& record) {
            record->Call(values...);
            if (record->Once) RemoveRecord(record.get());
        });
    }

    // Empties the list without disposing the records.
    void Clear() {
        _byKey.clear();
        _records.Clear();
    }

private:
    void RemoveRecord(Record* record) {
        auto it = _byKey.find(record->Action.Key());
        if (it == _byKey.end() || it->second != record) return;
        _byKey.erase(it);
        std::optional<std::shared_ptr<Record>> held =
            _records.TakeFirst([record](const std::shared_ptr<Record>& r) { return r.get() == record; });
        if (held) (*held)->Dispose();
    }

    WalkedList<std::shared_ptr<Record>> _records;
    std::unordered_map<CallbackKey, Record*, CallbackKeyHash> _byKey;
};

} // namespace Corvane::Signals::Detail
