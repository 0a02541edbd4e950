#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/data/LevelData.h"
#include "game/shell/data/LevelEnums.h"
#include "game/shell/settings/loading/SettingsReader.h"

#include <vector>

namespace Game::Settings {
// Authored levels are files of content/levels, named from the level lists.
template <>
struct NamedAssetFolder<LevelData> {
    static constexpr const char* Value = "levels";
};
} // namespace Game::Settings

namespace Game {

// The authored levels, one list per level type, and how far a replay loop steps.
class LevelsSettings {
public:
    bool IsAdvancedLevelsLoop = false;
    int RegularLoopStep = 3;
    int BonusLoopStep = 2;
    int BossLoopStep = 2;
    int GymLoopStep = 2;
    std::vector<LevelData> RegularLevels;
    std::vector<LevelData> CreativeLevels;
    std::vector<LevelData> BonusLevels;
    std::vector<LevelData> BossLevels;
    std::vector<LevelData> GymLevels;

    // The list of the type (Regular, Bonus, Creative, Boss, Gym; none for any other type).
    std::vector<LevelData>* GetLevels(LevelType type);
    // Level-editing tool: replaces the first level of the type's list with the same ID, else
    // appends the level. Nothing for a type without a list.
    void SaveLevelByID(const LevelData& data, LevelType type, int id);
    // Level-editing tool: names every level "Level_{ID}".
    void UpdateNames();

    void Validate(Settings::SettingsCheck& check) const;

    ENGINE_JSON_FIELDS(LevelsSettings, IsAdvancedLevelsLoop, RegularLoopStep, BonusLoopStep, BossLoopStep, GymLoopStep,
                       RegularLevels, CreativeLevels, BonusLevels, BossLevels, GymLevels)
};
REFLECT_TYPE(LevelsSettings);

} // namespace Game
