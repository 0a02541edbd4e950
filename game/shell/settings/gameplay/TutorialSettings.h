#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The start tutorial (swipe hint, tap hint).
class TutorialSettings {
public:
    float HideDuration = 0.25f;

    ENGINE_JSON_FIELDS(TutorialSettings, HideDuration)
};
REFLECT_TYPE(TutorialSettings);

} // namespace Game
