#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/SettingsReader.h"
#include "game/shell/settings/monsters/CharacterSkinData.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {

// The tooltip of a character locked for a feature.
struct TooltipData {
    CharacterSkinUnlockType Feature = CharacterSkinUnlockType::Ads;
    std::string TooltipText; // "\n" (backslash, n) stands for a line break

    ENGINE_JSON_FIELDS(TooltipData, Feature, TooltipText)
};

// The hero characters: the roster and the selection popup's colours and tooltips.
class CharactersSettings {
public:
    bool IsSuperHeroesEnabled = false;
    bool IsAvailableInEditor = false;
    int AvailableFromLevel = 1;
    Engine::Color DisabledFeatureButtonColor;
    Engine::Color EnabledFeatureButtonColor;
    std::vector<std::shared_ptr<CharacterSkinData>> Skins;
    std::vector<Game::TooltipData> TooltipData;

    int TotalSkins() const { return static_cast<int>(Skins.size()); }
    // The entry at the index clamped into the roster; null for an empty roster.
    std::shared_ptr<CharacterSkinData> GetSkinData(int index) const {
        if (Skins.empty()) return nullptr;
        if (index < 0) index = 0;
        if (index >= TotalSkins()) index = TotalSkins() - 1;
        return Skins[static_cast<size_t>(index)];
    }

    void Validate(Settings::SettingsCheck& check) const {
        // The characters model makes entry 0 the active character.
        if (Skins.empty()) check.Error("Skins", "must hold at least the starting character");
        for (size_t i = 0; i < Skins.size(); ++i) {
            if (!Skins[i]) check.Error(Settings::SettingsReader::Index("Skins", i), "names no character");
        }
    }

    ENGINE_JSON_FIELDS(CharactersSettings, IsSuperHeroesEnabled, IsAvailableInEditor, AvailableFromLevel,
                       DisabledFeatureButtonColor, EnabledFeatureButtonColor, Skins, TooltipData)
};
REFLECT_TYPE(CharactersSettings);

} // namespace Game
