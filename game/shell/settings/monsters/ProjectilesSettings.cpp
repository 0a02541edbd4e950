/*
 * Resolves a projectile type to its asset through a map built on the first lookup, and reports
 * empty slots and repeated types in the list.
 */
#include "game/shell/settings/monsters/ProjectilesSettings.h"

#include <set>
#include <stdexcept>

namespace Game {

const ProjectileData& ProjectilesSettings::GetData(ProjectileType type) const {
    if (!_dataByType) {
        std::map<ProjectileType, std::shared_ptr<ProjectileData>> byType;
        for (const auto& data : _projectilesData) {
            // Empty slots are skipped, so the map holds no null and GetData can dereference what
            // it finds. Of two assets with one type, the first listed wins.
            if (data) byType.emplace(data->Type(), data);
        }
        _dataByType = std::move(byType);
    }
    auto found = _dataByType->find(type);
    if (found == _dataByType->end()) {
        throw std::out_of_range("[ProjectilesSettings] No projectile data for " + ToString(type) + ".");
    }
    return *found->second;
}

void ProjectilesSettings::Validate(Settings::SettingsCheck& check) const {
    std::set<ProjectileType> seen;
    for (size_t i = 0; i < _projectilesData.size(); ++i) {
        const std::string field = Settings::SettingsReader::Index("_projectilesData", i);
        if (!_projectilesData[i]) {
            check.Error(field, "names no projectile");
            // The duplicate check below reads the entry's type, which an empty slot does not have.
            continue;
        }
        if (!seen.insert(_projectilesData[i]->Type()).second) {
            check.Error(field, ToString(_projectilesData[i]->Type()) + " is listed twice");
        }
    }
}

} // namespace Game
