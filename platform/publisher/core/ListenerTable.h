#pragma once

#include "engine/core/Log.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Zentrio::Detail {

// Listeners of one report: added with an id, removed by it, called in the order added on a copy
// of the list, so a listener may add or remove listeners while it runs.
template <class... Args>
class ReportList {
public:
    using Listener = std::function<void(const Args&...)>;

    int Add(Listener listener) {
        const int id = _nextId++;
        _listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void Remove(int id) {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() { _listeners.clear(); }
    size_t Count() const { return _listeners.size(); }

    void Invoke(const Args&... args) const {
        ForEach([&](const Listener& listener) { listener(args...); });
    }

protected:
    // Hands each listener to `call`, in the order added, from a copy of the list.
    template <class Call>
    void ForEach(const Call& call) const {
        auto listeners = _listeners;
        for (auto& entry : listeners) call(entry.second);
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
};

// The "initialised" callbacks of a module: a report of one flag whose callbacks are guarded each,
// so an exception one throws is logged and the others still run.
class ListenerTable : public ReportList<bool> {
public:
    void Invoke(bool value, const char* module) const {
        ForEach([&](const Listener& listener) {
            try {
                listener(value);
            } catch (const std::exception& e) {
                Engine::Log::Error(std::string("Exception in a ") + module + " callback: " + e.what());
            }
        });
    }
};

} // namespace Zentrio::Detail
