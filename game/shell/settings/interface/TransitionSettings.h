#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/math/Color.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The screen fade between levels.
class TransitionSettings {
public:
    float Duration = 0.0f;
    Engine::Color Color;

    ENGINE_JSON_FIELDS(TransitionSettings, Duration, Color)
};
REFLECT_TYPE(TransitionSettings);

} // namespace Game
