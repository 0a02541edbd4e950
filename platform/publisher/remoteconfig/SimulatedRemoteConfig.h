#pragma once

#include "platform/publisher/core/ListenerTable.h"
#include "platform/publisher/remoteconfig/IRemoteConfig.h"

#include <cstdint>
#include <memory>

namespace Zentrio {

// The remote configuration without a server: it initialises at the start of the first frame
// after the one in which it was made, taking the local overrides of the data folder (if any) as
// its remote values, and reports true.
class SimulatedRemoteConfig : public IRemoteConfig, public std::enable_shared_from_this<SimulatedRemoteConfig> {
public:
    // It initialises on its own that many frames after the current one (negative: never, and
    // never without a runtime); call Initialize to report at any time.
    static std::shared_ptr<SimulatedRemoteConfig> Create(int framesBeforeInitializing = 1);

    bool AddDefault(const std::string& key, const Engine::Json& value) override;
    void OverrideDefault(const std::string& key, const Engine::Json& value) override;
    std::map<std::string, Engine::Json> Values() const override;
    bool HasKey(const std::string& key) const override;
    int GetIntValue(const std::string& key) const override;
    std::string GetStringValue(const std::string& key) const override;
    bool IsInitialized() const override { return _initialized; }
    int AddInitializedListener(std::function<void(bool)> listener) override { return _listeners.Add(std::move(listener)); }
    void RemoveInitializedListener(int id) override { _listeners.Remove(id); }

    // Takes these remote values and reports (once).
    void Initialize(const std::map<std::string, Engine::Json>& remoteValues);
    // Reads the overrides of the data folder, logs their problems, then Initialize.
    void InitializeFromDataFolder();

    static int ToInt(const Engine::Json& value);

private:
    SimulatedRemoteConfig() = default;
    const Engine::Json* Find(const std::string& key) const;

    std::map<std::string, Engine::Json> _defaults;
    std::map<std::string, Engine::Json> _remote;
    bool _initialized = false;
    Detail::ListenerTable _listeners;
};

} // namespace Zentrio
