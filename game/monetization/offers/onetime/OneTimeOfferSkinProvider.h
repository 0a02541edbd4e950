#pragma once

#include "engine/reflect/Reflect.h"
#include "game/features/skinshop/model/SkinShopModel.h"

#include <memory>

namespace Game {

// The hats the one-time offer gives, straight from the hat catalogue.
class OneTimeOfferSkinProvider {
public:
    explicit OneTimeOfferSkinProvider(std::shared_ptr<SkinShopModel> skinShopModel);

    // The catalogue's not-owned hat for the iteration (ask only while HasAvailableSkins).
    std::shared_ptr<SkinData> GetSkinData(int iteration) const;
    bool HasAvailableSkins() const;

private:
    std::shared_ptr<SkinShopModel> _skinShopModel;
};
REFLECT_TYPE(OneTimeOfferSkinProvider);

} // namespace Game
