/*
 * Checks each authored gym team for its size and for unset monster types, reporting the exact list
 * entry at fault.
 */
#include "game/shell/settings/gameplay/GymLevelSettings.h"

namespace Game {

void GymLevelSettings::Validate(Settings::SettingsCheck& check) const {
    for (size_t i = 0; i < LevelPresets.size(); ++i) {
        const auto& types = LevelPresets[i].MonsterTypes;
        const std::string field = Settings::SettingsReader::Index("LevelPresets", i) + ".MonsterTypes";
        // A gym team is three monsters, one of each size.
        if (types.size() != 3) check.Error(field, "must hold exactly three monster types, got " + std::to_string(types.size()));
        // Runs even when the count is wrong, so one pass reports both problems; an empty list
        // gives only the count error.
        for (size_t k = 0; k < types.size(); ++k) {
            if (types[k] == MonsterType::Unknown) check.Error(Settings::SettingsReader::Index(field, k), "must name a monster");
        }
    }
}

} // namespace Game
