#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/data/LevelEnums.h"
#include "game/shell/settings/loading/ContentRef.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The levels progress bar of the HUD.
class LevelsProgressSettings {
public:
    int AvailableFromLevel = 0;
    int LevelsInBar = 0;
    float PulseSpeed = 0.0f;
    float PulseAmplitude = 0.0f;

    // The point sprite of a level type: bonus, gym and boss have their own, any other type the
    // regular pair; the active sprite of the pair for the current level.
    const SpriteRef& GetPointSprite(LevelType type, bool isCurrent) const {
        switch (type) {
            case LevelType::Bonus: return isCurrent ? _bonusPointActive : _bonusPointNormal;
            case LevelType::Gym: return isCurrent ? _gymPointActive : _gymPointNormal;
            case LevelType::Boss: return isCurrent ? _bossPointActive : _bossPointNormal;
            default: return isCurrent ? _regularPointActive : _regularPointNormal;
        }
    }

    ENGINE_JSON_FIELDS(LevelsProgressSettings, AvailableFromLevel, LevelsInBar, PulseSpeed, PulseAmplitude,
                       _regularPointNormal, _regularPointActive, _bossPointNormal, _bossPointActive, _bonusPointNormal,
                       _bonusPointActive, _gymPointNormal, _gymPointActive)

private:
    SpriteRef _regularPointNormal;
    SpriteRef _regularPointActive;
    SpriteRef _bossPointNormal;
    SpriteRef _bossPointActive;
    SpriteRef _bonusPointNormal;
    SpriteRef _bonusPointActive;
    SpriteRef _gymPointNormal;
    SpriteRef _gymPointActive;
};
REFLECT_TYPE(LevelsProgressSettings);

} // namespace Game
