#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/datatypes/IntRange.h"
#include "game/shell/assets/SpriteReference.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/shell/data/MonsterRecords.h"
#include "game/shell/settings/loading/SettingsReader.h"
#include "game/shell/settings/monsters/AssetReferenceJson.h"

#include <vector>

namespace Game {

// The strength range of enemy teams up to a level number.
struct BossTeamDifficultyData {
    int MaxLevel = 0;
    Corvane::DataTypes::IntRange Range;

    ENGINE_JSON_FIELDS(BossTeamDifficultyData, MaxLevel, Range)
};

// The unlock progress one level adds, from this monster of the queue onwards.
struct MonsterUnlockStepData {
    MonsterType Type = MonsterType::Unknown;
    float Step = 0.0f;

    ENGINE_JSON_FIELDS(MonsterUnlockStepData, Type, Step)
};

struct MonsterSpriteData {
    MonsterType Type = MonsterType::Unknown;
    SpriteReference LoadableSprite;

    ENGINE_JSON_FIELDS(MonsterSpriteData, Type, LoadableSprite)
};

namespace Settings {
// Difficulty tiers may be shared files of settings/difficulty, named from the list.
template <>
struct NamedAssetFolder<BossTeamDifficultyData> {
    static constexpr const char* Value = "settings/difficulty";
};
} // namespace Settings

// The monster collection: the unlock queue, free monsters, companions, enemy-team strength and
// the monsters' sprites.
class MonstersServiceSettings {
public:
    int FreeAmount = 0;
    int RegularLevelsCycle = 4;
    std::vector<MonsterType> UnlockQueue;
    std::vector<MonsterType> UnlockQueueLegacy;
    std::vector<MonsterType> CompanionsQueue;
    std::vector<MonsterUnlockStepData> UnlockSteps;
    std::vector<MonsterType> GoodVexlings;
    std::vector<MonsterType> CreativeMonsters;
    std::vector<BossTeamDifficultyData> BossTeamDifficulty;
    std::vector<MonsterSpriteData> SmallSpritesData;
    std::vector<MonsterSpriteData> PreviewSpritesData;
    BadMonstersTeamData CreativeBadTeam;
    BadMonstersTeamData VexlingsBadTeam;

    // The Range of the first entry whose MaxLevel is at least the level; the last entry's when
    // none is; (0, 0) without entries.
    Corvane::DataTypes::IntRange GetBossTeamLevelRange(int level) const;

    void Validate(Settings::SettingsCheck& check) const;

    ENGINE_JSON_FIELDS(MonstersServiceSettings, FreeAmount, RegularLevelsCycle, UnlockQueue, UnlockQueueLegacy,
                       CompanionsQueue, UnlockSteps, GoodVexlings, CreativeMonsters, BossTeamDifficulty,
                       SmallSpritesData, PreviewSpritesData, CreativeBadTeam, VexlingsBadTeam)
};
REFLECT_TYPE(MonstersServiceSettings);

} // namespace Game
