#pragma once

#include "engine/reflect/Reflect.h"
#include "game/features/skinshop/model/SkinShopModel.h"

#include <memory>

namespace Game {

// The hat the chest room can give: the first Locked common hat. The iteration arguments are
// part of the providers' shape and do not change the answer.
class ChestRoomSkinProvider {
public:
    explicit ChestRoomSkinProvider(std::shared_ptr<SkinShopModel> model) : _model(std::move(model)) {}

    bool HasAvailableSkins() const { return _model->HasLockedSkins(SkinType::Hat, SkinRarity::Common); }
    int GetSkinIndex(int /*iteration*/) const { return _model->GetFirstLockedSkinIndex(SkinType::Hat, SkinRarity::Common, 0); }
    // Throws (the model's exception) when no common hat is Locked: check HasAvailableSkins first.
    std::shared_ptr<SkinData> GetSkinData(int iteration) const {
        return _model->GetSkinData(SkinType::Hat, SkinRarity::Common, GetSkinIndex(iteration));
    }
    ILoadableAsset& GetLoadableSprite(int iteration) const { return GetSkinData(iteration)->SpriteReference; }

private:
    std::shared_ptr<SkinShopModel> _model;
};
REFLECT_TYPE(ChestRoomSkinProvider);

} // namespace Game
