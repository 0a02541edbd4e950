#pragma once

#include "engine/json/Json.h"

#include <functional>
#include <map>
#include <string>

namespace Zentrio {

// The publisher kit's remote configuration: values by key, each read as its registered default
// until a remote value arrives. Values are JSON scalars (numbers, bools, strings).
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    // Registers a key with its default; a key already known keeps what it has (false).
    virtual bool AddDefault(const std::string& key, const Engine::Json& value) = 0;
    // Replaces the default of a key (registering it when unknown).
    virtual void OverrideDefault(const std::string& key, const Engine::Json& value) = 0;
    // The current value of every known key: the remote value where one arrived, else the default.
    virtual std::map<std::string, Engine::Json> Values() const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    // The current value as an integer (numbers truncated toward zero and kept in range, bools
    // 0 or 1, strings parsed when they hold a whole number); 0 for anything else or an unknown key.
    virtual int GetIntValue(const std::string& key) const = 0;
    // The current value as text (numbers and bools in their JSON form); "" for an unknown key.
    virtual std::string GetStringValue(const std::string& key) const = 0;

    virtual bool IsInitialized() const = 0;
    // Called on the main loop once remote values have arrived (true) or failed to (false).
    virtual int AddInitializedListener(std::function<void(bool)> listener) = 0;
    virtual void RemoveInitializedListener(int id) = 0;
};

} // namespace Zentrio
