#pragma once

#include "engine/reflect/Reflect.h"
#include "game/features/skinshop/model/SkinShopModel.h"
#include "game/shell/assets/ILoadableAsset.h"
#include "game/shell/settings/interface/LimitedOfferSettings.h"

#include <memory>
#include <vector>

namespace Game {

// The offer's hats: the first not-owned hats of the offer's type and rarity, in catalogue order,
// read from the hat catalogue itself.
class LimitedOfferSkinProvider {
public:
    LimitedOfferSkinProvider(std::shared_ptr<SkinShopModel> skinShopModel, std::shared_ptr<LimitedOfferSettings> settings);

    std::vector<int> GetRewardHatsIndices() const;
    std::vector<std::shared_ptr<SkinData>> GetSkinsData() const;
    // At least HatsAmount not-owned hats of the offer's type and rarity.
    bool HasSkinsForOffer() const;
    std::vector<ILoadableAsset*> GetLoadableSprites() const;
    // The first offered hat becomes the worn one of its type, the others are owned.
    void ClaimSkins();

private:
    std::shared_ptr<SkinShopModel> _skinShopModel;
    std::shared_ptr<LimitedOfferSettings> _settings;
};
REFLECT_TYPE(LimitedOfferSkinProvider);

} // namespace Game
