#pragma once

#include "framework/events/Callback.h"
#include "framework/events/SignalListener.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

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
        _records.push_back(std::move(record));
    }

    void Remove(const CallbackKey& key) {
        auto it = _byKey.find(key);
        if (it != _byKey.end()) RemoveRecord(it->second);
    }

    bool Has(const CallbackKey& key) const { return _byKey.contains(key); }
    size_t Count() const { return _records.size(); }

    void Invoke(const T&... values) {
        Walk walk{_walks};
        _walks = &walk;
        struct Pop {
            ListenerList& List;
            Walk& Current;
            ~Pop() { List._walks = Current.Next; }
        } pop{*this, walk};
        for (walk.Position = 0; walk.Position < static_cast<std::ptrdiff_t>(_records.size()); ++walk.Position) {
            std::shared_ptr<Record> record = _records[static_cast<size_t>(walk.Position)]; // alive for its call
            record->Call(values...);
            if (record->Once) RemoveRecord(record.get());
        }
    }

    // Empties the list without disposing the records.
    void Clear() {
        _records.clear();
        _byKey.clear();
        for (Walk* walk = _walks; walk; walk = walk->Next) walk->Position = -1;
    }

private:
    struct Walk {
        Walk* Next;
        std::ptrdiff_t Position = 0;
    };

    void RemoveRecord(Record* record) {
        auto it = _byKey.find(record->Action.Key());
        if (it == _byKey.end() || it->second != record) return;
        _byKey.erase(it);
        auto pos = std::find_if(_records.begin(), _records.end(), [record](const auto& r) { return r.get() == record; });
        auto index = static_cast<std::ptrdiff_t>(pos - _records.begin());
        std::shared_ptr<Record> held = std::move(*pos);
        _records.erase(pos);
        for (Walk* walk = _walks; walk; walk = walk->Next) {
            if (index <= walk->Position) --walk->Position;
        }
        held->Dispose();
    }

    std::vector<std::shared_ptr<Record>> _records;
    std::unordered_map<CallbackKey, Record*, CallbackKeyHash> _byKey;
    Walk* _walks = nullptr;
};

} // namespace Corvane::Signals::Detail
