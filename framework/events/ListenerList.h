#pragma once

#include "framework/events/Callback.h"
#include "framework/events/SignalListener.h"
#include "framework/events/WalkedList.h"

#include <cstddef>
#include <memory>
#include <stdexcept>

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
        if (Find(callback.Key()) < _records.Size()) return; // the first registration keeps its own once flag
        _records.Append(std::make_unique<Record>(std::move(callback), once));
    }

    void Remove(const CallbackKey& key) {
        const size_t at = Find(key);
        if (at < _records.Size()) RemoveRecord(_records[at].get(), at);
    }

    bool Has(const CallbackKey& key) const { return Find(key) < _records.Size(); }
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
    void Clear() { _records.Clear(); }

private:
    using Records = WalkedList<std::unique_ptr<Record>>;

    // The position of the listener with this identity, or Size() when there is none. A linear
    // search: a signal has a handful of listeners, and without an index beside it a signal stays
    // small and its records sit together, which is what every invoke walks.
    size_t Find(const CallbackKey& key) const {
        const auto& items = _records.Items();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->Action.Key() == key) return i;
        return items.size();
    }

    // `hint` is where the record probably is (the running walk's position).
    void RemoveRecord(Record* record, size_t hint) {
        if (!(hint < _records.Size() && _records[hint].get() == record)) {
            hint = 0;
            while (hint < _records.Size() && _records[hint].get() != record) ++hint;
            if (hint == _records.Size()) return; // already gone
        }
        record->Dispose();
        _records.RemoveAt(hint);
    }

    Records _records;
};

} // namespace Corvane::Signals::Detail
