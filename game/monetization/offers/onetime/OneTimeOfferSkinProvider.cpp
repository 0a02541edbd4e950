/*
 * Chooses the one-time offer's hat by asking the skin shop model, and keeps no choice of its own.
 */
#include "game/monetization/offers/onetime/OneTimeOfferSkinProvider.h"

#include <utility>

namespace Game {

OneTimeOfferSkinProvider::OneTimeOfferSkinProvider(std::shared_ptr<SkinShopModel> skinShopModel)
    : _skinShopModel(std::move(skinShopModel)) {}

std::shared_ptr<SkinData> OneTimeOfferSkinProvider::GetSkinData(int iteration) const {
    return _skinShopModel->GetNotOwnedSkinData(SkinType::Hat, iteration);
}

bool OneTimeOfferSkinProvider::HasAvailableSkins() const {
    // The order matters: a model not yet initialised counts as having no hats.
    return _skinShopModel->IsInitialized() && _skinShopModel->HasNotOwnedSkins(SkinType::Hat);
}

} // namespace Game
