#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/data/LevelEnums.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

struct ConfettiPreset {
    float Delay = 0.5f;
    float Interval = 0.1f;

    ENGINE_JSON_FIELDS(ConfettiPreset, Delay, Interval)
};

// The confetti of a won level, by level type.
class ConfettiSettings {
public:
    // Regular and Creative: the regular preset; Bonus, Boss: their own; none otherwise.
    const ConfettiPreset* GetPreset(LevelType type) const {
        switch (type) {
            case LevelType::Regular:
            case LevelType::Creative: return &_regularPreset;
            case LevelType::Bonus: return &_bonusPreset;
            case LevelType::Boss: return &_bossPreset;
            default: return nullptr;
        }
    }

    ENGINE_JSON_FIELDS(ConfettiSettings, _regularPreset, _bonusPreset, _bossPreset)

private:
    ConfettiPreset _regularPreset;
    ConfettiPreset _bonusPreset;
    ConfettiPreset _bossPreset;
};
REFLECT_TYPE(ConfettiSettings);

} // namespace Game
