/*
 * Names the template for one popup item and sets the duration and vertical offset of the
 * scrolling, all read from JSON.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/ContentRef.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The monsters popup.
class MonstersPopupSettings {
public:
    TemplateRef ButtonPrefab; // MonstersPopupItemView
    float ScrollDuration = 0.0f;
    float ScrollOffsetY = 0.0f;

    ENGINE_JSON_FIELDS(MonstersPopupSettings, ButtonPrefab, ScrollDuration, ScrollOffsetY)
};
REFLECT_TYPE(MonstersPopupSettings);

} // namespace Game
