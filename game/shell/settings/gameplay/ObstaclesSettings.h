#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/data/LevelObjectEnums.h"

#include <map>
#include <optional>
#include <vector>
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The step of one kind of obstacle.
struct ObstacleData {
    ObstacleType Type = ObstacleType::Unknown;
    float Step = 0.0f;

    ENGINE_JSON_FIELDS(ObstacleData, Type, Step)
};

// The moving obstacles on the road: how far each kind moves per step.
class ObstaclesSettings {
public:
    // The Step of the type (a later entry of the same type replaces an earlier one); throws
    // std::out_of_range for a type without one.
    float GetObstacleStep(ObstacleType type) const;

    const std::vector<ObstacleData>& Data() const { return _data; }

    void Validate(Settings::SettingsCheck& check) const;

    ENGINE_JSON_FIELDS(ObstaclesSettings, _data)
    void OnAfterJsonRead() { _stepByType.reset(); }

private:
    std::vector<ObstacleData> _data;
    mutable std::optional<std::map<ObstacleType, float>> _stepByType; // built on first use
};
REFLECT_TYPE(ObstaclesSettings);

} // namespace Game
