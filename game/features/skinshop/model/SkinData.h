#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/assets/ObjectTemplateReference.h"
#include "game/shell/assets/SpriteReference.h"
#include "game/shell/settings/features/SkinTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
struct Sprite;
}

namespace Game {

// One hat of the catalogue, shared by every list that holds it (bundle, type array, active map).
class SkinData {
public:
    SkinData() = default;
    SkinData(int32_t index, SkinType type, SkinRarity rarity, SkinState state, SpriteReference sprite,
             ObjectTemplateReference prefab)
        : _index(index), _type(type), _rarity(rarity), State(state), SpriteReference(std::move(sprite)),
          PrefabReference(std::move(prefab)) {}

    int32_t _index = 0;
    int32_t _teasingCounter = 0;
    SkinType _type = SkinType::Hat;
    SkinRarity _rarity = SkinRarity::Common;
    SkinState State = SkinState::Locked;
    ::Game::SpriteReference SpriteReference;
    ObjectTemplateReference PrefabReference;

    int32_t Index() const { return _index; }
    int32_t TeasingCounter() const { return _teasingCounter; }
    SkinType Type() const { return _type; }
    SkinRarity Rarity() const { return _rarity; }
    // The sprite's asset name: the hat's identity outside the model (analytics, video
    // placements, gem-spending ids).
    std::string Name() const { return SpriteReference.AssetName(); }
    // The loaded icon and template (null, with the reference's error, when not loaded).
    std::shared_ptr<Engine::Sprite> Sprite() const { return SpriteReference.GetInstance(); }
    std::shared_ptr<Engine::GameObject> Prefab() const { return PrefabReference.GetInstance(); }
    bool IsOwned() const { return State == SkinState::Owned || State == SkinState::Equipped; }
    bool IsNotOwned() const { return !IsOwned(); }
    void IncreaseTeasingCounter() { ++_teasingCounter; }
    std::string ToString() const;
};
REFLECT_TYPE(SkinData);

// The hats of one type and rarity, in item order.
class SkinShopBundleData {
public:
    SkinShopBundleData() = default;
    SkinShopBundleData(SkinType type, SkinRarity rarity, std::vector<std::shared_ptr<SkinData>> skins)
        : _type(type), _rarity(rarity), _skins(std::move(skins)) {}

    SkinType Type() const { return _type; }
    SkinRarity Rarity() const { return _rarity; }
    const std::vector<std::shared_ptr<SkinData>>& Skins() const { return _skins; }

private:
    SkinType _type = SkinType::Hat;
    SkinRarity _rarity = SkinRarity::Common;
    std::vector<std::shared_ptr<SkinData>> _skins;
};

} // namespace Game
