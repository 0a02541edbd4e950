#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The monsters offer: MonstersInOffer monsters for one rewarded video, on the load of every
// level whose number modulo CycleSize is TargetCycleLevel (with the defaults levels 1, 7, 13...).
class MonstersOfferSettings {
public:
    int MonstersInOffer = 2;
    int CycleSize = 6;
    int TargetCycleLevel = 1;

    void Validate(Settings::SettingsCheck& check) const {
        if (MonstersInOffer < 1) check.Error("MonstersInOffer", "must offer at least one monster");
        if (CycleSize < 1) check.Error("CycleSize", "must be at least 1");
        else if (TargetCycleLevel < 0 || TargetCycleLevel >= CycleSize)
            check.Error("TargetCycleLevel", "must lie in 0 .. CycleSize - 1, or the offer never shows");
    }

    ENGINE_JSON_FIELDS(MonstersOfferSettings, MonstersInOffer, CycleSize, TargetCycleLevel)
};
REFLECT_TYPE(MonstersOfferSettings);

} // namespace Game
