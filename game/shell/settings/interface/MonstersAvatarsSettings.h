/*
 * Pairs monster types with avatar sprites and keeps them as a list beside two animation numbers.
 * The list arrives from JSON or through SetSpriteData, and is handed out by const reference.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/assets/SpriteReference.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/shell/settings/loading/SettingsReader.h"
#include "game/shell/settings/monsters/AssetReferenceJson.h"

#include <utility>
#include <vector>

namespace Game {

struct AvatarSpriteData {
    // Stays Unknown when an entry is built without a type, so it does not pass for a real monster.
    MonsterType Type = MonsterType::Unknown;
    SpriteReference Sprite;

    ENGINE_JSON_FIELDS(AvatarSpriteData, Type, Sprite)
};

// The squad avatars of gym levels (a module the composition root does not bind).
class MonstersAvatarsSettings {
public:
    float GreyscaleTransitionDuration = 0.0f;
    float HealthChangeSpeed = 0.0f;

    const std::vector<AvatarSpriteData>& SpriteData() const { return _spriteData; }
    // Replaces the whole list, so references to its earlier elements must not be kept across this
    // call.
    void SetSpriteData(std::vector<AvatarSpriteData> data) { _spriteData = std::move(data); }

    ENGINE_JSON_FIELDS(MonstersAvatarsSettings, GreyscaleTransitionDuration, HealthChangeSpeed, _spriteData)

private:
    std::vector<AvatarSpriteData> _spriteData;
};
REFLECT_TYPE(MonstersAvatarsSettings);

} // namespace Game
