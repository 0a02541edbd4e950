#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/data/LevelEnums.h"
#include "game/shell/data/MonsterEnums.h"

#include <vector>
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The running battle at the arena.
class BattleSettings {
public:
    float BattleDelay = 0.0f;
    float HeroLoosingDelay = 0.0f;
    float MaxShotDelay = 0.0f;
    float PauseDelay = 0.0f;
    float ReviveDelay = 0.0f;
    float ShotDuration = 0.0f;
    float ShotDelay = 0.0f;
    float ShotHeight = 0.0f;
    float ShotHitOffset = 0.0f;
    float RegularDamageValue = 0.0f;
    float FirstLevelDamageValue = 0.0f;
    float RotationDuration = 0.0f;
    std::vector<float> GymDamageCoefficients; // by MonsterSize

    // FirstLevelDamageValue on level 0; else RegularDamageValue × the gym coefficient of the size
    // on Gym levels (1 when the array has no entry for it, and on every other level type).
    float GetDamage(int level, LevelType levelType, MonsterSize size) const;

    ENGINE_JSON_FIELDS(BattleSettings, BattleDelay, HeroLoosingDelay, MaxShotDelay, PauseDelay, ReviveDelay,
                       ShotDuration, ShotDelay, ShotHeight, ShotHitOffset, RegularDamageValue, FirstLevelDamageValue,
                       RotationDuration, GymDamageCoefficients)
};
REFLECT_TYPE(BattleSettings);

} // namespace Game
