#pragma once

#include "engine/json/Json.h"
#include "engine/reflect/Reflect.h"
#include "game/shell/services/purchases/IIAPService.h"

#include <vector>

namespace Game {

// The products the store sells, per store. Both platforms sell from the Android list: the
// product ids are the same in both stores.
class IAPSettings {
public:
    std::vector<IAPProductData> _productsIOS = {{"critterhold.noads", IAPType::NoAds, StoreProductKind::NonConsumable}};
    std::vector<IAPProductData> _productsAndroid = {{"critterhold.noads", IAPType::NoAds, StoreProductKind::NonConsumable}};

    const std::vector<IAPProductData>& ProductsList() const { return _productsAndroid; }

    ENGINE_JSON_FIELDS(IAPSettings, _productsIOS, _productsAndroid)
};
REFLECT_TYPE(IAPSettings);

} // namespace Game
