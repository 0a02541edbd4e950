/*
 * Works out the damage for a level, its type and a monster size.
 */
#include "game/shell/settings/gameplay/BattleSettings.h"

namespace Game {

float BattleSettings::GetDamage(int level, LevelType levelType, MonsterSize size) const {
    // Level 0 skips the gym coefficient.
    if (level == 0) return FirstLevelDamageValue;
    float coefficient = 1.0f;
    const auto index = static_cast<int>(size);
    if (levelType == LevelType::Gym && index >= 0 && index < static_cast<int>(GymDamageCoefficients.size())) {
        coefficient = GymDamageCoefficients[static_cast<size_t>(index)];
    }
    // A regular damage of 10 with a gym coefficient of 1.5 gives 15.
    return RegularDamageValue * coefficient;
}

} // namespace Game
