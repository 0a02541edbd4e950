#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/settings/features/SkinTypes.h"

#include <cstdint>

namespace Game {

// Hat prices in gems and the gems of the earn-gems video.
class ISkinShopEconomyService {
public:
    virtual ~ISkinShopEconomyService() = default;
    // The price of the hat shown at that position of the shop list.
    virtual int64_t GetSkinPrice(int index) const = 0;
    virtual int64_t GetEarnAmount() const = 0;
    virtual bool IsVideoAvailable() const = 0;
    // The balance must be strictly greater than the price.
    virtual bool IsPurchaseAvailable(SkinType type, int64_t price) const = 0;
};
REFLECT_INTERFACE(ISkinShopEconomyService);

} // namespace Game
