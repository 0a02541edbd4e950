#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/datatypes/FloatRange.h"
#include "game/shell/data/LevelObjectEnums.h"
#include "game/shell/settings/loading/ContentRef.h"

#include <map>
#include <optional>
#include <vector>
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The template thrown for one kind of pickup.
struct ThrowablePrefabData {
    CollectableType Type = CollectableType::Unknown;
    TemplateRef Prefab; // ThrowableView

    ENGINE_JSON_FIELDS(ThrowablePrefabData, Type, Prefab)
};

// Throwing pickups at the squad and the monsters' shooting charge.
class ThrowingSettings {
public:
    float SizeTweenTime = 0.0f;
    float HideDelay = 0.0f;
    float ThrowSpeed = 0.0f;
    float HeroHeight = 0.0f;
    float HandLength = 0.0f;
    float ChargeDuration = 0.0f;
    float MaxDelay = 0.0f;
    Corvane::DataTypes::FloatRange OffsetRange;
    TemplateRef VexballPrefab; // ThrowableView, thrown instead of eggs in the special monster mode

    // The template of the type; throws std::out_of_range for a type without one.
    const TemplateRef& GetPrefab(CollectableType type) const;
    // min(MaxDelay, ChargeDuration / capacity) × gunsNum; a capacity of 0 or less gives MaxDelay × gunsNum.
    float GetDelay(int capacity, int gunsNum) const;

    const std::vector<ThrowablePrefabData>& Prefabs() const { return _prefabs; }

    ENGINE_JSON_FIELDS(ThrowingSettings, SizeTweenTime, HideDelay, ThrowSpeed, HeroHeight, HandLength, ChargeDuration,
                       MaxDelay, OffsetRange, VexballPrefab, _prefabs)
    void OnAfterJsonRead() { _prefabsDictionary.reset(); }

private:
    std::vector<ThrowablePrefabData> _prefabs;
    mutable std::optional<std::map<CollectableType, size_t>> _prefabsDictionary; // built on first use
};
REFLECT_TYPE(ThrowingSettings);

} // namespace Game
