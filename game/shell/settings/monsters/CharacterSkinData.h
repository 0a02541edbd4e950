#pragma once

#include "game/shell/assets/ObjectTemplateReference.h"
#include "game/shell/assets/SpriteReference.h"
#include "game/shell/data/GameEnum.h"
#include "game/shell/settings/loading/SettingsReader.h"
#include "game/shell/settings/monsters/AssetReferenceJson.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
struct Sprite;
}

namespace Game {

// How a character is unlocked; each member's name is the feature name of the feature that gives it.
GAME_ENUM(CharacterSkinUnlockType, (Ads, 0), (Words, 1), (Tournament, 2), (Missions, 3));

// One hero character: a designer asset of its own (settings/characters/<name>.json), shared by the
// hero skins and the characters feature.
class CharacterSkinData {
public:
    std::vector<CharacterSkinUnlockType> UnlockTypes; // in priority order
    int AdsToUnlock = 0;

    const std::string& Name() const { return _name; }
    ObjectTemplateReference& LoadablePrefab() { return _prefabReference; }
    SpriteReference& LoadableSprite() { return LoadableSpriteRefrence; }
    // The icon of the loaded sprite reference (null with the reference's error when not loaded).
    std::shared_ptr<Engine::Sprite> Sprite() const { return LoadableSpriteRefrence.GetInstance(); }

    ENGINE_JSON_FIELDS(CharacterSkinData, UnlockTypes, AdsToUnlock, LoadableSpriteRefrence, _prefabReference, _name)

private:
    SpriteReference LoadableSpriteRefrence; // the name is spelled so
    ObjectTemplateReference _prefabReference;
    std::string _name;
};

namespace Settings {
template <>
struct NamedAssetFolder<CharacterSkinData> {
    static constexpr const char* Value = "settings/characters";
};
} // namespace Settings

} // namespace Game
