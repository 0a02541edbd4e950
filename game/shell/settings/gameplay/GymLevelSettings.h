#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/data/MonsterEnums.h"

#include <vector>
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The three monster types of one gym level.
struct GymLevelPreset {
    std::vector<MonsterType> MonsterTypes;

    ENGINE_JSON_FIELDS(GymLevelPreset, MonsterTypes)
};

// Gym levels: the lifts, the arena and the authored teams by gym level index.
class GymLevelSettings {
public:
    float MonsterYPosition = 0.0f;
    float MonsterMoveDownTime = 0.0f;
    float DelayAfterWin = 0.0f;
    float LiftStartDistance = 12.0f;
    float LiftEndDistance = 8.0f;
    float ArenaYPosition = 0.4f;
    float LiftLength = 4.0f;
    std::vector<GymLevelPreset> LevelPresets;

    void Validate(Settings::SettingsCheck& check) const;

    ENGINE_JSON_FIELDS(GymLevelSettings, MonsterYPosition, MonsterMoveDownTime, DelayAfterWin, LiftStartDistance,
                       LiftEndDistance, ArenaYPosition, LiftLength, LevelPresets)
};
REFLECT_TYPE(GymLevelSettings);

} // namespace Game
