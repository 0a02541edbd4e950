/*
 * Registers 0 as the default of each A/B variable with the remote configuration, then tracks
 * through a shared flag whether that configuration is ready.
 */
#include "game/shell/ab/RemoteConfigInitializer.h"

#include "engine/core/Log.h"
#include "game/shell/ab/ABVariables.h"
#include "platform/publisher/remoteconfig/ZTRemoteConfig.h"

namespace Game {

void RemoteConfigInitializer::Awake() {
    Zentrio::IRemoteConfig& config = Zentrio::ZTRemoteConfig::Instance();
    const auto values = config.Values();
    std::string registered;
    for (ABVariables variable : EnumMembers<ABVariables>()) {
        const std::string key(EnumName(variable));
        // A key the configuration already holds has its default overridden; a new key is added.
        if (values.contains(key)) config.OverrideDefault(key, 0);
        else config.AddDefault(key, 0);
        registered += (registered.empty() ? "" : ", ") + key + " = 0";
    }
    Engine::Log::Info("A/B defaults registered: " + registered);
    *_isInitialized = config.IsInitialized();
    // The callback holds the shared flag, not this, so it never touches a destroyed component.
    _listener = config.AddInitializedListener([flag = _isInitialized](bool initialized) { *flag = initialized; });
}

void RemoteConfigInitializer::OnDestroy() {
    // An id of 0 means that no listener is registered.
    if (_listener) Zentrio::ZTRemoteConfig::Instance().RemoveInitializedListener(_listener);
    _listener = 0;
}

} // namespace Game
