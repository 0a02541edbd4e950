#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/data/LevelEnums.h"
#include "game/shell/settings/loading/SettingsReader.h"

#include <vector>

namespace Game {

// The default level sequence: bosses, bonus and gym levels at fixed places of repeating blocks.
class DefaultLevelsLoopSettings {
public:
    int CycleSize = 6;
    int RegularLevelsCycle = 4;
    int FirstGymCycleSize = 7;
    int GymCycleSize = 13;
    int BossLevelIndex = 4;
    int BonusLevelIndex = 5;
    int FirstGymLevelIndex = 6;
    int SecondGymLevelIndex = 19;

    void Validate(Settings::SettingsCheck& check) const;

    ENGINE_JSON_FIELDS(DefaultLevelsLoopSettings, CycleSize, RegularLevelsCycle, FirstGymCycleSize, GymCycleSize,
                       BossLevelIndex, BonusLevelIndex, FirstGymLevelIndex, SecondGymLevelIndex)
};
REFLECT_TYPE(DefaultLevelsLoopSettings);

// The advanced level sequence: a first cycle of level types played a few times, then a second
// cycle for ever.
class AdvancedLevelsLoopSettings {
public:
    int FirstCycleRepeatCount = 3;
    std::vector<LevelType> FirstCycle;
    std::vector<LevelType> SecondCycle;
    int RegularLevelsCycle = 3;

    // Entries of FirstCycle × FirstCycleRepeatCount.
    int FirstCycleLevelsCount() const { return static_cast<int>(FirstCycle.size()) * FirstCycleRepeatCount; }

    void Validate(Settings::SettingsCheck& check) const;

    ENGINE_JSON_FIELDS(AdvancedLevelsLoopSettings, FirstCycleRepeatCount, FirstCycle, SecondCycle, RegularLevelsCycle)
};
REFLECT_TYPE(AdvancedLevelsLoopSettings);

} // namespace Game
