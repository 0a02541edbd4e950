/*
 * Holds two maps, the registered defaults and the remote values, and answers each lookup from the
 * remote map first. Create registers a one-time frame callback that reads the override file and
 * passes its values to Initialize, which stores them, sets the initialized flag and tells the
 * listeners. Until then reads give the defaults. Only the first Initialize counts, whether it
 * comes from the callback or from a direct call.
 */
#include "platform/publisher/remoteconfig/SimulatedRemoteConfig.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/SystemRegistry.h"
#include "engine/time/Time.h"
#include "platform/publisher/remoteconfig/RemoteConfigOverrides.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Zentrio {

std::shared_ptr<SimulatedRemoteConfig> SimulatedRemoteConfig::Create(int framesBeforeInitializing) {
    auto config = std::shared_ptr<SimulatedRemoteConfig>(new SimulatedRemoteConfig());
    if (framesBeforeInitializing < 0 || !Engine::Runtime::TryCurrent()) return config;
    auto& systems = Engine::SystemRegistry::Current();
    // The callback needs its own registration id to unregister, but Register returns it only after
    // the lambda is built. Both share this int, which is filled in afterwards.
    auto id = std::make_shared<int>(0);
    // Made in frame 10 with a count of 1, the last waiting frame is 10 and the callback acts in
    // frame 11.
    const int64_t lastWaitingFrame = Engine::Time::FrameCount() + framesBeforeInitializing - 1;
    *id = systems.Register(Engine::FramePhase::FrameStart, "Zentrio remote config",
                           [weak = std::weak_ptr<SimulatedRemoteConfig>(config), id, lastWaitingFrame] {
                               if (Engine::Time::FrameCount() <= lastWaitingFrame) return;
                               // The weak pointer keeps the registration from holding the
                               // configuration alive. If it is already gone, the callback just
                               // unregisters.
                               if (auto live = weak.lock()) live->InitializeFromDataFolder();
                               Engine::SystemRegistry::Current().Unregister(*id);
                           });
    return config;
}

bool SimulatedRemoteConfig::AddDefault(const std::string& key, const Engine::Json& value) {
    return _defaults.emplace(key, value).second;
}

// A remote value for the key still wins, since Find looks there first.
void SimulatedRemoteConfig::OverrideDefault(const std::string& key, const Engine::Json& value) { _defaults[key] = value; }

std::map<std::string, Engine::Json> SimulatedRemoteConfig::Values() const {
    std::map<std::string, Engine::Json> values = _defaults;
    // Remote keys that have no default are listed too.
    for (const auto& [key, value] : _remote) values[key] = value;
    return values;
}

bool SimulatedRemoteConfig::HasKey(const std::string& key) const { return Find(key) != nullptr; }

const Engine::Json* SimulatedRemoteConfig::Find(const std::string& key) const {
    if (auto it = _remote.find(key); it != _remote.end()) return &it->second;
    if (auto it = _defaults.find(key); it != _defaults.end()) return &it->second;
    return nullptr;
}

int SimulatedRemoteConfig::ToInt(const Engine::Json& value) {
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_number_integer() || value.is_number_unsigned() || value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number)) return 0;
        // Clamped before the cast, because converting an out-of-range double to int is undefined.
        // So 3e9 gives 2147483647, and -2.7 gives -2.
        return static_cast<int>(std::trunc(std::clamp(number, low, high)));
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        int parsed = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // The whole text must be used up: "12" gives 12, while "12.5" stops at the point and falls
        // through to 0, as does a number too large for int.
        if (error == std::errc() && end == text.data() + text.size()) return parsed;
    }
    return 0;
}

int SimulatedRemoteConfig::GetIntValue(const std::string& key) const {
    const Engine::Json* value = Find(key);
    return value ? ToInt(*value) : 0;
}

std::string SimulatedRemoteConfig::GetStringValue(const std::string& key) const {
    const Engine::Json* value = Find(key);
    if (!value) return {};
    if (value->is_string()) return value->get<std::string>();
    return value->dump();
}

void SimulatedRemoteConfig::Initialize(const std::map<std::string, Engine::Json>& remoteValues) {
    if (_initialized) return;
    _remote = remoteValues;
    // Set after the values and before the listeners run, so a listener already sees IsInitialized
    // as true and reads the remote values.
    _initialized = true;
    Engine::Log::Info("Zentrio: remote configuration initialized (" + std::to_string(_remote.size()) +
                      " remote values)");
    _listeners.Invoke(true, "remote configuration");
}

void SimulatedRemoteConfig::InitializeFromDataFolder() {
    RemoteConfigOverrides overrides = RemoteConfigOverrides::LoadFromDataFolder();
    for (const auto& problem : overrides.Problems)
        Engine::Log::Warning(std::string("Zentrio: local remote-configuration overrides (") +
                             RemoteConfigOverrides::FileName + "): " + problem);
    Initialize(overrides.Values);
}

} // namespace Zentrio
