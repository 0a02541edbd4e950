#pragma once

#include "engine/json/Json.h"
#include "engine/reflect/Reflect.h"
#include "framework/events/Signal.h"
#include "game/shell/data/GameEnum.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {

// What the store sells; a member's value is stored data.
GAME_ENUM(IAPType, (Undefined, 0), (NoAds, 1), (VipSubscription, 2));

// The store's kinds of product.
GAME_ENUM(StoreProductKind, (Consumable, 0), (NonConsumable, 1), (Subscription, 2));

// One product as authored in the store settings.
struct IAPProductData {
    std::string ID;
    IAPType InAppType = IAPType::Undefined;
    StoreProductKind ProductType = StoreProductKind::NonConsumable;

    ENGINE_JSON_FIELDS(IAPProductData, ID, InAppType, ProductType)
};

// One product as the store reports it once initialised.
struct StoreProduct {
    std::string Id;
    double LocalizedPrice = 0.0;
    std::string IsoCurrencyCode;
};

// The store: products, purchase, restore and prices, with signals for the purchase flow.
class IIAPService {
public:
    virtual ~IIAPService() = default;
    virtual void Initialize(const std::vector<IAPProductData>& products) = 0;
    virtual void BuyProduct(IAPType type) = 0;
    virtual void RestorePurchases() = 0;
    virtual double GetPrice(IAPType type) const = 0;
    virtual std::string GetCurrency(IAPType type) const = 0;
    virtual std::string GetFullPrice(IAPType type) const = 0;
    // Null when the type is not registered or the store is not initialised.
    virtual const StoreProduct* GetProduct(IAPType type) const = 0;
    virtual bool HasProduct(IAPType type) const = 0;
    virtual bool IsInitialized() const = 0;

    Corvane::Signals::Signal<> Initialized;
    Corvane::Signals::Signal<> PurchaseStarted;
    Corvane::Signals::Signal<> PurchaseFinished;
    Corvane::Signals::Signal<IAPType> PurchaseFailed;
    Corvane::Signals::Signal<IAPType> PurchaseSuccess;

    // Expires with the service: a scene's store component can go before the controllers that
    // listen to it, and they must not touch its signals then.
    std::weak_ptr<void> Life() const { return _life; }

private:
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};
REFLECT_INTERFACE(IIAPService);

} // namespace Game
