/*
 * Keeps two separate ray speeds for the popup, so the two can differ; both are zero until read.
 */
#pragma once

#include "engine/reflect/Reflect.h"

#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The monster unlock popup.
class MonsterUnlockPopupSettings {
public:
    float RaysSpeedA = 0.0f;
    float RaysSpeedB = 0.0f;

    ENGINE_JSON_FIELDS(MonsterUnlockPopupSettings, RaysSpeedA, RaysSpeedB)
};
REFLECT_TYPE(MonsterUnlockPopupSettings);

} // namespace Game
