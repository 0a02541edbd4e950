// Feeds arbitrary text to the reader of the local remote-configuration overrides: it never
// crashes and keeps only bounded keys with scalar values, each readable as an integer and a text.
#include "engine/core/Log.h"
#include "platform/publisher/remoteconfig/RemoteConfigOverrides.h"
#include "platform/publisher/remoteconfig/SimulatedRemoteConfig.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Zentrio::RemoteConfigOverrides;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RemoteConfigOverrides overrides = RemoteConfigOverrides::Parse(text);
    if (overrides.Values.size() > RemoteConfigOverrides::MaxEntries) std::abort();

    auto config = Zentrio::SimulatedRemoteConfig::Create(-1);
    config->AddDefault("TournamentNoCooldown", 0);
    for (const auto& [key, value] : overrides.Values) {
        if (key.empty() || key.size() > RemoteConfigOverrides::MaxKeyLength) std::abort();
        const bool number = value.is_number() && std::isfinite(value.get<double>());
        if (!number && !value.is_boolean() && !value.is_string()) std::abort();
    }
    Engine::Log::SetStderrEnabled(false);
    config->Initialize(overrides.Values);
    for (const auto& [key, value] : config->Values()) {
        (void)config->GetIntValue(key);
        (void)config->GetStringValue(key);
    }
    return 0;
}
