#pragma once

#include "engine/files/ReadLimits.h"

#include "engine/json/Json.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Zentrio {

// Local overrides of remote-configuration values, for development and testing: a JSON object in
// the data folder whose members are keys and scalar values ({"TournamentNoCooldown": 1}). The
// text comes from outside the game, so it is read defensively: anything that is not an object of
// scalars is reported and skipped, never trusted.
struct RemoteConfigOverrides {
    static constexpr const char* FileName = "remote_config.json";
    static constexpr size_t MaxFileBytes = Engine::ReadLimits::RemoteConfigBytes;
    static constexpr size_t MaxKeyLength = 128;
    static constexpr size_t MaxStringLength = 4096;
    static constexpr size_t MaxEntries = 256;

    std::map<std::string, Engine::Json> Values;
    // One line per problem found (the whole text, or a skipped entry).
    std::vector<std::string> Problems;

    static RemoteConfigOverrides Parse(std::string_view text);
    // The file of the data folder; no file gives no overrides and no problem.
    static RemoteConfigOverrides LoadFromDataFolder();
};

} // namespace Zentrio
