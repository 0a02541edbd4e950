#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/ContentRef.h"

#include <memory>
#include <vector>

namespace Engine {
class Texture2D;
}
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// One look of a level: sky, road and arena materials.
struct EnvironmentPreset {
    MaterialRef SkyMaterial;
    MaterialRef RoadMaterial;
    MaterialRef ArenaMaterial;

    // The main texture of the sky material, used as the reflection map; null without one.
    std::shared_ptr<Engine::Texture2D> ReflectionTexture() const;

    ENGINE_JSON_FIELDS(EnvironmentPreset, SkyMaterial, RoadMaterial, ArenaMaterial)
};

// The looks of levels: a rotation of regular looks and fixed looks by level type.
class EnvironmentSettings {
public:
    int TotalRegularPresets = 5;
    EnvironmentPreset BonusPreset;
    EnvironmentPreset BossPreset;
    std::vector<EnvironmentPreset> Presets;
    std::vector<EnvironmentPreset> GymPresets;

    void Validate(Settings::SettingsCheck& check) const {
        if (TotalRegularPresets < 1) check.Error("TotalRegularPresets", "must be at least 1");
        if (static_cast<int>(Presets.size()) < TotalRegularPresets) {
            check.Error("Presets", "fewer presets (" + std::to_string(Presets.size()) + ") than TotalRegularPresets (" +
                                       std::to_string(TotalRegularPresets) + ")");
        }
        if (GymPresets.empty()) check.Warning("GymPresets", "empty: gym levels keep the previous look");
    }

    ENGINE_JSON_FIELDS(EnvironmentSettings, TotalRegularPresets, BonusPreset, BossPreset, Presets, GymPresets)
};
REFLECT_TYPE(EnvironmentSettings);

} // namespace Game
