#pragma once

#include "engine/reflect/Reflect.h"

#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The monsters button of the HUD.
class MonstersButtonSettings {
public:
    int AvailableFromLevel = 2;

    ENGINE_JSON_FIELDS(MonstersButtonSettings, AvailableFromLevel)
};
REFLECT_TYPE(MonstersButtonSettings);

} // namespace Game
