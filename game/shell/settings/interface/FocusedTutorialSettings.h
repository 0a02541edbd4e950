/*
 * Groups the hand's speed, amplitude and offset with an editor switch, all read from JSON.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/math/Vector.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The pointing hand of the focused tutorial.
class FocusedTutorialSettings {
public:
    // Off by default, so the settings data has to turn it on.
    bool IsAvailableInEditor = false;
    float HandSpeed = 0.0f;
    float HandAmplitude = 0.0f;
    Engine::Vector2 HandOffset{0.0f};

    ENGINE_JSON_FIELDS(FocusedTutorialSettings, IsAvailableInEditor, HandSpeed, HandAmplitude, HandOffset)
};
REFLECT_TYPE(FocusedTutorialSettings);

} // namespace Game
