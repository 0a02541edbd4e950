/*
 * Maps a growth value to size changes and to a scale within a size. The lower end of each size's
 * ValueRange serves as the threshold for entering and leaving that size, so the three ranges must
 * be kept in ascending order.
 */
#include "game/shell/settings/gameplay/MonsterGrowthSettings.h"

namespace Game {

const ScaleSettings* MonsterGrowthSettings::GetScaleSettings(MonsterSize size) const {
    switch (size) {
        case MonsterSize::Small: return &_smallScaleSettings;
        case MonsterSize::Medium: return &_mediumScaleSettings;
        case MonsterSize::Large: return &_largeScaleSettings;
    }
    // Reached only by a value outside the three sizes; callers here test for null.
    return nullptr;
}

float MonsterGrowthSettings::GetBarProgress(MonsterSize size) const {
    const ScaleSettings* settings = GetScaleSettings(size);
    return settings ? settings->ValueRange.Min : 0.0f;
}

bool MonsterGrowthSettings::IsUpgradeAvailable(MonsterSize size, float value) const {
    switch (size) {
        // Compares with the next size up, so growth goes one size at a time and Large has no
        // upgrade.
        case MonsterSize::Small: return value >= _mediumScaleSettings.ValueRange.Min;
        case MonsterSize::Medium: return value >= _largeScaleSettings.ValueRange.Min;
        default: return false;
    }
}

bool MonsterGrowthSettings::IsDowngradeAvailable(MonsterSize size, float value) const {
    switch (size) {
        // Compares with the size's own threshold. Upgrade uses >= and downgrade <, so a value
        // exactly on the threshold does not flip back.
        case MonsterSize::Large: return value < _largeScaleSettings.ValueRange.Min;
        case MonsterSize::Medium: return value < _mediumScaleSettings.ValueRange.Min;
        default: return false;
    }
}

float MonsterGrowthSettings::GetMonsterScaleZ(float value, const ScaleSettings& settings) {
    // With values 10..20 and scales 1..2, a value of 15 lies at 0.5 and gives 1.5; 25 lies at 1.5
    // and gives 2.5.
    return settings.ScaleRange.Evaluate(settings.ValueRange.InverseLerp(value));
}

float MonsterGrowthSettings::GetMonsterScale(MonsterSize size, float value) const {
    const ScaleSettings* settings = GetScaleSettings(size);
    return settings ? GetMonsterScaleZ(value, *settings) : 1.0f;
}

} // namespace Game
