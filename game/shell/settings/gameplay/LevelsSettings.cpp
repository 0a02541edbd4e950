#include "game/shell/settings/gameplay/LevelsSettings.h"

#include <algorithm>

namespace Game {

std::vector<LevelData>* LevelsSettings::GetLevels(LevelType type) {
    switch (type) {
        case LevelType::Regular: return &RegularLevels;
        case LevelType::Bonus: return &BonusLevels;
        case LevelType::Creative: return &CreativeLevels;
        case LevelType::Boss: return &BossLevels;
        case LevelType::Gym: return &GymLevels;
        default: return nullptr;
    }
}

void LevelsSettings::SaveLevelByID(const LevelData& data, LevelType type, int id) {
    std::vector<LevelData>* levels = GetLevels(type);
    if (!levels) return;
    auto same = std::find_if(levels->begin(), levels->end(), [id](const LevelData& level) { return level.ID == id; });
    if (same != levels->end()) *same = data;
    else levels->push_back(data);
}

void LevelsSettings::UpdateNames() {
    for (auto* levels : {&RegularLevels, &CreativeLevels, &BonusLevels, &BossLevels, &GymLevels}) {
        for (auto& level : *levels) level.Name = "Level_" + std::to_string(level.ID);
    }
}

void LevelsSettings::Validate(Settings::SettingsCheck& check) const {
    const std::pair<const char*, const std::vector<LevelData>*> lists[] = {
        {"RegularLevels", &RegularLevels}, {"BonusLevels", &BonusLevels}, {"BossLevels", &BossLevels},
        {"GymLevels", &GymLevels}};
    for (const auto& [name, levels] : lists) {
        // The levels service replays the non-tutorial levels of a list once it is used up.
        const bool replayable = std::any_of(levels->begin(), levels->end(), [](const LevelData& l) { return !l.IsTutorial; });
        if (levels->empty()) check.Warning(name, "no levels authored yet: levels of this type cannot be played");
        // Playable: once the list is used up its last level is replayed, tutorial or not.
        else if (!replayable) check.Warning(name, "every level is a tutorial: the last one is replayed after them");
    }
    // A squad monster starts with a resistance of 1 and gains each resistance gate's step. A hit
    // reads a resistance of 0 or less as 1, so steps that get there do not do what they say.
    const std::pair<const char*, const std::vector<LevelData>*> all[] = {
        {"RegularLevels", &RegularLevels}, {"CreativeLevels", &CreativeLevels}, {"BonusLevels", &BonusLevels},
        {"BossLevels", &BossLevels}, {"GymLevels", &GymLevels}};
    for (const auto& [name, levels] : all) {
        for (size_t i = 0; i < levels->size(); ++i) {
            float resistance = 1.0f;
            for (const GunGateLevelData& gate : (*levels)[i].GunGates) {
                if (gate.GateType == GunGateType::Resistance) resistance += gate.UpgradeStep;
            }
            if (resistance <= 0.0f) {
                check.Warning(Settings::SettingsReader::Index(name, i) + ".GunGates",
                              "the resistance steps take a squad monster's resistance to " + std::to_string(resistance) +
                                  ": a resistance of 0 or less counts as 1");
            }
        }
    }
    const std::pair<const char*, int> steps[] = {{"RegularLoopStep", RegularLoopStep}, {"BonusLoopStep", BonusLoopStep},
                                                 {"BossLoopStep", BossLoopStep}, {"GymLoopStep", GymLoopStep}};
    for (const auto& [name, step] : steps) {
        if (step < 0) check.Error(name, "must not be below 0");
    }
}

} // namespace Game
