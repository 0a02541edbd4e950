#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// The listener list of a UI widget (a button's click, a toggle's value, a slider's value).
// Listeners may add or remove listeners while it fires: a firing works on a snapshot, and a
// listener removed during it is not called afterwards.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        auto entry = std::make_shared<Entry>(Entry{_nextId++, std::move(listener), true});
        _entries.push_back(entry);
        return entry->Id;
    }
    void RemoveListener(int id) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [id](auto& e) { return e->Id == id; });
        if (it == _entries.end()) return;
        (*it)->Live = false;
        _entries.erase(it);
    }
    void RemoveAllListeners() {
        for (auto& e : _entries) e->Live = false;
        _entries.clear();
    }
    size_t ListenerCount() const { return _entries.size(); }

    void Invoke(Args... args) const {
        auto snapshot = _entries;
        for (auto& e : snapshot)
            if (e->Live) e->Call(args...);
    }

    // A copied widget starts with no listeners: they belong to the code that added them.
    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

private:
    struct Entry {
        int Id;
        Listener Call;
        bool Live;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    int _nextId = 1;
};

} // namespace Engine
