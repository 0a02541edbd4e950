#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The bonus popup module (offers a bonus level for a video). The composition root switches it off.
class BonusPopupSettings {
public:
    bool IsAvailable = false;

    ENGINE_JSON_FIELDS(BonusPopupSettings, IsAvailable)
};
REFLECT_TYPE(BonusPopupSettings);

} // namespace Game
