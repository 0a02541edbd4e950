/*
 * Picks the strength range of enemy teams for a level and validates the monster collection's
 * settings. Validation records each problem through the check it is given and carries on, so one
 * pass can report several. Later checks therefore have to cope with values that earlier ones have
 * already rejected.
 */
#include "game/shell/settings/monsters/MonstersServiceSettings.h"

#include <algorithm>
#include <map>

namespace Game {

// Takes the first match, not the closest, so the entries need to ascend by MaxLevel. With MaxLevel
// 10 and 20, level 10 gets the first range, level 11 the second, and level 25 matches neither and
// falls back to the last entry.
Corvane::DataTypes::IntRange MonstersServiceSettings::GetBossTeamLevelRange(int level) const {
    if (BossTeamDifficulty.empty()) return {0, 0};
    for (const auto& entry : BossTeamDifficulty) {
        if (entry.MaxLevel >= level) return entry.Range;
    }
    return BossTeamDifficulty.back().Range;
}

namespace {
void CheckQueue(Settings::SettingsCheck& check, const char* name, const std::vector<MonsterType>& queue) {
    std::map<MonsterType, size_t> seen;
    for (size_t i = 0; i < queue.size(); ++i) {
        const std::string field = Settings::SettingsReader::Index(name, i);
        if (queue[i] == MonsterType::Unknown) check.Error(field, "must name a monster");
        // A repeated monster keeps its first index in the map, so with copies at 0, 2 and 5 both 2
        // and 5 are reported against 0.
        auto [at, added] = seen.emplace(queue[i], i);
        if (!added) {
            check.Error(field, ToString(queue[i]) + " is in the queue twice (also at " + std::to_string(at->second) + ")");
        }
    }
}
} // namespace

void MonstersServiceSettings::Validate(Settings::SettingsCheck& check) const {
    CheckQueue(check, "UnlockQueue", UnlockQueue);
    CheckQueue(check, "UnlockQueueLegacy", UnlockQueueLegacy);
    // A regular enemy team takes three monsters that are not locked; at the start only the free
    // ones are.
    if (FreeAmount < 3) {
        check.Error("FreeAmount", "fewer than three monsters that are not locked (" + std::to_string(FreeAmount) +
                                      "): the first enemy team cannot be made");
    }
    if (FreeAmount > static_cast<int>(UnlockQueue.size())) {
        check.Error("FreeAmount", "more free monsters than the unlock queue holds");
    }
    if (RegularLevelsCycle < 1) check.Error("RegularLevelsCycle", "must be at least 1");
    // The companion of boss and bonus levels is an owned monster of the companions queue.
    const auto freeEnd = UnlockQueue.begin() + std::clamp(FreeAmount, 0, static_cast<int>(UnlockQueue.size()));
    // The free monsters are the first FreeAmount entries of the unlock queue. The clamp keeps
    // freeEnd inside the queue when FreeAmount is negative or too large, since the errors above do
    // not stop the function.
    const bool companion = std::any_of(CompanionsQueue.begin(), CompanionsQueue.end(), [&](MonsterType type) {
        return std::find(UnlockQueue.begin(), freeEnd, type) != freeEnd;
    });
    if (!companion) check.Error("CompanionsQueue", "holds none of the free monsters: boss and bonus levels have no companion");
    if (BossTeamDifficulty.empty()) check.Error("BossTeamDifficulty", "must hold at least one difficulty");
    for (size_t i = 0; i < BossTeamDifficulty.size(); ++i) {
        if (i > 0 && BossTeamDifficulty[i].MaxLevel < BossTeamDifficulty[i - 1].MaxLevel) {
            check.Warning(Settings::SettingsReader::Index("BossTeamDifficulty", i) + ".MaxLevel",
                          "below the previous entry's: this entry can never be chosen");
        }
    }
    for (const auto* list : {&GoodVexlings, &CreativeMonsters}) {
        if (list->empty()) check.Warning(list == &GoodVexlings ? "GoodVexlings" : "CreativeMonsters", "empty");
    }
}

} // namespace Game
