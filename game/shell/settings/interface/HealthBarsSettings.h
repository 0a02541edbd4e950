/*
 * Describes one bar template for monsters and the boss, with separate vertical offsets and widths
 * for the two.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/curves/Gradient.h"
#include "game/shell/settings/loading/ContentRef.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The health bars over monsters and the boss.
class HealthBarsSettings {
public:
    TemplateRef Prefab; // HealthBarView
    float OffsetY = 0.0f;
    float BossOffsetY = 0.0f;
    float LerpSpeed = 0.0f;
    float ShowTime = 0.0f;
    // The type needs its Engine:: prefix because the member takes the same name inside this class.
    Engine::Gradient Gradient;
    float DefaultWidth = 100.0f;
    float BossWidth = 175.0f;

    ENGINE_JSON_FIELDS(HealthBarsSettings, Prefab, OffsetY, BossOffsetY, LerpSpeed, ShowTime, Gradient, DefaultWidth,
                       BossWidth)
};
REFLECT_TYPE(HealthBarsSettings);

} // namespace Game
