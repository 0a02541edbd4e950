/*
 * Checks the tournament's settings after they are read, in one pass that reports each problem it
 * meets instead of stopping at the first. The bot groups come first because their total decides
 * how many names and place multipliers are needed. Settings that would leave bots without names or
 * stars are errors; gaps that only cost a reward are warnings.
 */
#include "game/shell/settings/features/TournamentSettings.h"

namespace Game {

void TournamentSettings::Validate(Settings::SettingsCheck& check) const {
    size_t bots = 0;
    for (size_t i = 0; i < BotsSettings.size(); ++i) {
        const auto& group = BotsSettings[i];
        const std::string field = Settings::SettingsReader::Index("BotsSettings", i);
        if (group.BotsCount < 0) check.Error(field + ".BotsCount", "must not be below 0");
        // A group without bots draws nothing, so its lists may stay empty.
        if (group.BotsCount > 0 && group.InitialStarsValues.empty()) {
            check.Error(field + ".InitialStarsValues", "empty: a bot's starting stars are drawn from it");
        }
        if (group.BotsCount > 0 && group.StarsPerDay.empty()) {
            check.Error(field + ".StarsPerDay", "empty: a bot's daily stars are drawn from it");
        }
        // A negative count has been reported above and is left out of the sum, since the cast to
        // size_t would turn it into a huge number.
        if (group.BotsCount > 0) bots += static_cast<size_t>(group.BotsCount);
    }
    // Bots take unique names from the list.
    if (NamesList.size() < bots) {
        check.Error("NamesList", std::to_string(NamesList.size()) + " names for " + std::to_string(bots) + " bots");
    }
    if (BotsPercentForReward < 0.0f || BotsPercentForReward > 1.0f) {
        check.Error("BotsPercentForReward", "must be within 0 to 1");
    }
    // The player takes a place next to the bots: 9 bots make 10 places and need 10 multipliers.
    if (UpgradePriceMultipliers.size() < bots + 1) {
        check.Warning("UpgradePriceMultipliers", "fewer entries than places: the lower places earn nothing");
    }
    // Each type listed here is looked up as GetStarsForLevel does it, where a missing entry gives
    // 0 stars. Unknown is not among them.
    for (Game::LevelType type : {Game::LevelType::Regular, Game::LevelType::Bonus, Game::LevelType::Boss,
                                 Game::LevelType::Gym}) {
        bool found = false;
        for (const auto& entry : StarsForLevel) found = found || entry.LevelType == type;
        if (!found) check.Warning("StarsForLevel", "no entry for " + ToString(type) + " levels: they earn no stars");
    }
}

} // namespace Game
