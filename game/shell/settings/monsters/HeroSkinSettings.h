#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/SettingsReader.h"
#include "game/shell/settings/monsters/CharacterSkinData.h"

#include <memory>

namespace Game {

// The hero's two base characters and the highlight when a hat is put on.
class HeroSkinSettings {
public:
    std::shared_ptr<CharacterSkinData> BoySkin;
    std::shared_ptr<CharacterSkinData> GirlSkin;
    float EquipHighlightValue = 0.0f;
    float EquipHighlightDuration = 0.0f;

    void Validate(Settings::SettingsCheck& check) const {
        if (!BoySkin) check.Error("BoySkin", "must name a character");
        if (!GirlSkin) check.Error("GirlSkin", "must name a character");
    }

    ENGINE_JSON_FIELDS(HeroSkinSettings, BoySkin, GirlSkin, EquipHighlightValue, EquipHighlightDuration)
};
REFLECT_TYPE(HeroSkinSettings);

} // namespace Game
