/*
 * Answers step lookups from a map built out of the loaded list on first use, and checks that list
 * for gaps. The map stays until OnAfterJsonRead drops it, so a reread list shows up at the next
 * lookup.
 */
#include "game/shell/settings/gameplay/ObstaclesSettings.h"

#include <stdexcept>

namespace Game {

float ObstaclesSettings::GetObstacleStep(ObstacleType type) const {
    if (!_stepByType) {
        std::map<ObstacleType, float> byType;
        for (const auto& data : _data) byType[data.Type] = data.Step;
        _stepByType = std::move(byType);
    }
    auto found = _stepByType->find(type);
    if (found == _stepByType->end()) {
        throw std::out_of_range("[ObstaclesSettings] No step for the obstacle type " + ToString(type) + ".");
    }
    return found->second;
}

void ObstaclesSettings::Validate(Settings::SettingsCheck& check) const {
    for (ObstacleType type : EnumMembers<ObstacleType>()) {
        if (type == ObstacleType::Unknown) continue;
        bool found = false;
        for (const auto& data : _data) found = found || data.Type == type;
        // Only a warning at load, although GetObstacleStep throws for the same missing type.
        if (!found) check.Warning("_data", "no step for " + ToString(type) + " obstacles");
    }
}

} // namespace Game
