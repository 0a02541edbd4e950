#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/SettingsReader.h"

#include <string>

namespace Game {

// The rate-us prompt: the level counter (0-based) on whose load the store is asked for its
// review flow, and the game's store page (kept for the store listing; no code reads it).
class RateUsSettings {
public:
    int RequestOnLevel = 0;
    std::string ApplicationURL;

    ENGINE_JSON_FIELDS(RateUsSettings, RequestOnLevel, ApplicationURL)
};
REFLECT_TYPE(RateUsSettings);

} // namespace Game
