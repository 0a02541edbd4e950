#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/curves/AnimationCurve.h"
#include "framework/datatypes/FloatRange.h"
#include "game/shell/settings/loading/ContentRef.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The collectable counters of the HUD and their layout.
class CountersSettings {
public:
    float Delay = 0.0f;
    float ShowDuration = 0.0f;
    float IconPulseDuration = 0.0f;
    float ClaimDuration = 0.0f;
    float PulseMinInterval = 0.0f;
    Engine::AnimationCurve IconPulseCurve;
    Corvane::DataTypes::FloatRange PositionRange;
    SpriteRef EggIconSprite;     // the egg counter icon
    SpriteRef VexballIconSprite; // its icon in the special monster mode

    ENGINE_JSON_FIELDS(CountersSettings, Delay, ShowDuration, IconPulseDuration, ClaimDuration, PulseMinInterval,
                       IconPulseCurve, PositionRange, EggIconSprite, VexballIconSprite)
};
REFLECT_TYPE(CountersSettings);

} // namespace Game
