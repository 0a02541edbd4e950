/*
 * Picks the hats of the limited offer and hands them over once bought. GetRewardHatsIndices makes
 * the choice, and the data, sprite and claim methods build on it, so they agree as long as
 * ownership and settings stay the same. Nothing is cached: after a claim the next call picks from
 * what is still not owned.
 */
#include "game/monetization/offers/limited/LimitedOfferSkinProvider.h"

#include <algorithm>
#include <utility>

namespace Game {

LimitedOfferSkinProvider::LimitedOfferSkinProvider(std::shared_ptr<SkinShopModel> skinShopModel,
                                                   std::shared_ptr<LimitedOfferSettings> settings)
    : _skinShopModel(std::move(skinShopModel)), _settings(std::move(settings)) {}

std::vector<int> LimitedOfferSkinProvider::GetRewardHatsIndices() const {
    const SkinShopModel::Skins notOwned = _skinShopModel->GetNotOwnedSkins(_settings->SkinType, _settings->SkinRarity);
    // A negative amount is raised to 0 before the cast, which would otherwise turn it into a huge
    // count. With three wanted and two left, the count is 2.
    const size_t count = std::min(notOwned.size(), static_cast<size_t>(std::max(_settings->HatsAmount, 0)));
    std::vector<int> indices;
    indices.reserve(count);
    for (size_t i = 0; i < count; ++i) indices.push_back(notOwned[i]->Index());
    return indices;
}

std::vector<std::shared_ptr<SkinData>> LimitedOfferSkinProvider::GetSkinsData() const {
    std::vector<std::shared_ptr<SkinData>> skins;
    for (int index : GetRewardHatsIndices()) {
        if (auto skin = _skinShopModel->GetSkinData(_settings->SkinType, _settings->SkinRarity, index)) skins.push_back(std::move(skin));
    }
    return skins;
}

bool LimitedOfferSkinProvider::HasSkinsForOffer() const {
    // A short bundle is refused: two hats left for an amount of three give false, though
    // GetRewardHatsIndices would still return those two.
    return _skinShopModel->GetNotOwnedSkinsCount(_settings->SkinType, _settings->SkinRarity) >= _settings->HatsAmount;
}

std::vector<ILoadableAsset*> LimitedOfferSkinProvider::GetLoadableSprites() const {
    std::vector<ILoadableAsset*> sprites;
    // The pointers are borrowed from the skin data; the returned list does not keep that data
    // alive.
    for (const auto& skin : GetSkinsData()) sprites.push_back(&skin->SpriteReference);
    return sprites;
}

void LimitedOfferSkinProvider::ClaimSkins() {
    // The list is taken once, before ownership changes, so claiming one hat cannot shift the
    // choice of the next.
    const std::vector<int> indices = GetRewardHatsIndices();
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i == 0) _skinShopModel->SetActiveSkin(_settings->SkinType, _settings->SkinRarity, indices[i]);
        else _skinShopModel->SetSkinOwned(_settings->SkinType, _settings->SkinRarity, indices[i]);
    }
}

} // namespace Game
