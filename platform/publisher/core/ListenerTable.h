#pragma once

#include "engine/core/Log.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Zentrio::Detail {

// The "initialised" callbacks of a module: added with an id, removed by it, called in the order
// added. A callback may add or remove callbacks while it runs; an exception it throws is logged
// and the others still run.
class ListenerTable {
public:
    using Listener = std::function<void(bool)>;

    int Add(Listener listener) {
        const int id = _nextId++;
        _listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void Remove(int id) {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    size_t Count() const { return _listeners.size(); }

    void Invoke(bool value, const char* module) const {
        auto listeners = _listeners;
        for (auto& [id, listener] : listeners) {
            try {
                listener(value);
            } catch (const std::exception& e) {
                Engine::Log::Error(std::string("Exception in a ") + module + " callback: " + e.what());
            }
        }
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
};

} // namespace Zentrio::Detail
