/*
 * Keeps the amplitude and speed of the fail popup's text scaling, both zero until read.
 */
#pragma once

#include "engine/reflect/Reflect.h"

#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The fail popup.
class FailPopupSettings {
public:
    float TextScaleAmplitude = 0.0f;
    float TextScaleSpeed = 0.0f;

    ENGINE_JSON_FIELDS(FailPopupSettings, TextScaleAmplitude, TextScaleSpeed)
};
REFLECT_TYPE(FailPopupSettings);

} // namespace Game
