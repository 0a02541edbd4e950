/*
 * Holds the pickup timings and a list of animation presets looked up by pickup type. GetPreset
 * scans the list in order, and Validate uses the same lookup to report types that would get null
 * at run time.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/data/LevelObjectEnums.h"

#include <vector>
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// How one kind of pickup bobs and spins.
struct CollectablesAnimationPreset {
    CollectableType Type = CollectableType::Unknown;
    float MovingAmplitudeY = 0.0f;
    float MovingSpeedY = 0.0f;
    float DistanceFactor = 0.0f;
    float RotationSpeed = 0.0f;

    ENGINE_JSON_FIELDS(CollectablesAnimationPreset, Type, MovingAmplitudeY, MovingSpeedY, DistanceFactor, RotationSpeed)
};

// The pickups on the road.
class CollectablesSettings {
public:
    float SizeTweenTime = 0.0f;
    float HideDelay = 0.0f;
    // Order matters when a type is repeated: the earlier entry hides the later ones.
    std::vector<CollectablesAnimationPreset> _presets;

    // The first preset of the type; null when there is none.
    const CollectablesAnimationPreset* GetPreset(CollectableType type) const {
        for (const auto& preset : _presets) {
            // Points into _presets, so the result must not be kept across a change to the vector.
            if (preset.Type == type) return &preset;
        }
        return nullptr;
    }

    void Validate(Settings::SettingsCheck& check) const {
        for (CollectableType type : EnumMembers<CollectableType>()) {
            // Unknown is the default of an unset preset, not a pickup that needs an animation. A
            // gap is only a warning because GetPreset has a null result for it.
            if (type != CollectableType::Unknown && !GetPreset(type)) {
                check.Warning("_presets", "no animation preset for " + ToString(type) + " pickups: they stand still");
            }
        }
    }

    ENGINE_JSON_FIELDS(CollectablesSettings, SizeTweenTime, HideDelay, _presets)
};
REFLECT_TYPE(CollectablesSettings);

} // namespace Game
