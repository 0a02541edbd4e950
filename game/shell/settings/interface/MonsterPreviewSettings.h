#pragma once

#include "engine/reflect/Reflect.h"

#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The monster preview of the popups.
class MonsterPreviewSettings {
public:
    float TweenDelay = 0.0f;
    float TweenDuration = 0.0f;

    ENGINE_JSON_FIELDS(MonsterPreviewSettings, TweenDelay, TweenDuration)
};
REFLECT_TYPE(MonsterPreviewSettings);

} // namespace Game
