#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/Reflect.h"
#include "framework/datatypes/FloatRange.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/shell/settings/loading/SettingsReader.h"
#include "game/shell/settings/loading/SettingsValueTraits.h"

namespace Game {

// The growth values of one companion size and the scales across them.
struct ScaleSettings {
    Corvane::DataTypes::FloatRange ValueRange;
    Corvane::DataTypes::FloatRange ScaleRange;

    ENGINE_JSON_FIELDS(ScaleSettings, ValueRange, ScaleRange)
};

// The companion's continuous growth on the big boss's levels (never acts in play): the growth
// value from the growth bar turns into a size at the thresholds and a scale within the size.
class MonsterGrowthSettings {
public:
    float GrowthLerpSpeed = 15.0f;
    float ObstacleDamagePercent = 0.25f;
    Engine::Color UpgradeColor = Engine::Color::Green();
    Engine::Color DowngradeColor = Engine::Color::Red();
    float EffectDuration = 0.0f;
    float EffectValue = 0.0f;
    float EffectCooldown = 0.0f;

    // The size's settings; null outside Small..Large.
    const ScaleSettings* GetScaleSettings(MonsterSize size) const;
    // ValueRange.Min of the size (0 outside Small..Large).
    float GetBarProgress(MonsterSize size) const;
    // Small: at least the medium threshold; Medium: at least the large one.
    bool IsUpgradeAvailable(MonsterSize size, float value) const;
    // Large: below the large threshold; Medium: below the medium one.
    bool IsDowngradeAvailable(MonsterSize size, float value) const;
    // ScaleRange.Evaluate(ValueRange.InverseLerp(value)), extrapolated outside the range; 1
    // outside Small..Large.
    float GetMonsterScale(MonsterSize size, float value) const;
    static float GetMonsterScaleZ(float value, const ScaleSettings& settings);

    ENGINE_JSON_FIELDS(MonsterGrowthSettings, GrowthLerpSpeed, ObstacleDamagePercent, UpgradeColor, DowngradeColor,
                       EffectDuration, EffectValue, EffectCooldown, _smallScaleSettings, _mediumScaleSettings,
                       _largeScaleSettings)

    ScaleSettings _smallScaleSettings;
    ScaleSettings _mediumScaleSettings;
    ScaleSettings _largeScaleSettings;
};
REFLECT_TYPE(MonsterGrowthSettings);

} // namespace Game
