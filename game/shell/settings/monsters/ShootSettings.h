#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/data/GateEnums.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The guns of the hero and the squad. (The field names begin in lower case.)
class ShootSettings {
public:
    float smallGunDamage = 0.0f;
    float smallGunRate = 0.0f;
    float mediumGunDamage = 0.0f;
    float mediumGunRate = 0.0f;
    float largeGunDamage = 0.0f;
    float largeGunRate = 0.0f;
    float range = 0.0f;

    // The damage and the rate of a gun size; 0.1 for any other size.
    float GetDamage(GunSize size) const {
        switch (size) {
            case GunSize::Small: return smallGunDamage;
            case GunSize::Medium: return mediumGunDamage;
            case GunSize::Large: return largeGunDamage;
        }
        return 0.1f;
    }
    float GetRate(GunSize size) const {
        switch (size) {
            case GunSize::Small: return smallGunRate;
            case GunSize::Medium: return mediumGunRate;
            case GunSize::Large: return largeGunRate;
        }
        return 0.1f;
    }

    ENGINE_JSON_FIELDS(ShootSettings, smallGunDamage, smallGunRate, mediumGunDamage, mediumGunRate, largeGunDamage,
                       largeGunRate, range)
};
REFLECT_TYPE(ShootSettings);

} // namespace Game
