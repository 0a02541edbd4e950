#pragma once

#include "framework/events/Callback.h"
#include "framework/events/SignalListener.h"
#include "framework/events/WalkedList.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace Corvane::Signals::Detail {

// The ordered listeners of one kind on a signal. Invoke walks them by position over the live
// list, so a listener added during a call runs in the same walk. When a listener at or before
// the position of a running walk leaves, the walk's position moves back with it: every listener
// still registered when the walk reaches it runs exactly once, and one removed before it is
// reached does not run. Walks nest (a listener may invoke the same signal again); each keeps its
// own position. A listener that leaves while it runs (removed, cleared, or its list destroyed)
// is released when its call returns (see WalkedList).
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
        auto record = std::make_unique<Record>(std::move(callback), once);
        _byKey.emplace(record->Action.Key(), record.get());
        _records.Append(std::move(record));
    }

    void Remove(const CallbackKey& key) {
        auto it = _byKey.find(key);
        if (it != _byKey.end()) RemoveRecord(it->second, _records.Size());
    }

    bool Has(const CallbackKey& key) const { return _byKey.contains(key); }
    size_t Count() const { return _records.Size(); }

    // Calls every listener; false when the list was destroyed by one of them (the signal's
    // owner went away), so the caller must not touch the signal any more.
    bool Invoke(const T&... values) {
        return _records.ForEach([&](const std::unique_ptr<Record>& entry, const typename Records::Cursor& cursor) {
            Record* record = entry.get(); // alive for the whole visit, even if it leaves
            record->Call(values...);
            if (record->Once && !cursor.ListGone() && !cursor.VisitedRemoved()) RemoveRecord(record, cursor.Position());
        });
    }

    // Empties the list without disposing the records.
    void Clear() {
        _byKey.clear();
        _records.Clear();
    }

private:
    using Records = WalkedList<std::unique_ptr<Record>>;

    // `hint` is where the record probably is (the running walk's position).
    void RemoveRecord(Record* record, size_t hint) {
        auto it = _byKey.find(record->Action.Key());
        if (it == _byKey.end() || it->second != record) return;
        _byKey.erase(it);
        record->Dispose();
        if (hint < _records.Size() && _records[hint].get() == record) {
            _records.RemoveAt(hint);
        } else {
            _records.RemoveFirst([record](const std::unique_ptr<Record>& r) { return r.get() == record; });
        }
    }

    Records _records;
    std::unordered_map<CallbackKey, Record*, CallbackKeyHash> _byKey;
};

} // namespace Corvane::Signals::Detail
