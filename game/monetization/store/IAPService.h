#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/shell/services/purchases/IIAPService.h"
#include "platform/store/StoreTypes.h"

#include <map>
#include <memory>
#include <string>

namespace Store {
class SimulatedStore;
}

namespace Game {

// The store of the scene "Main": registers the products, initialises the platform's store and
// turns its reports into the five signals. A product is granted (PurchaseSuccess) only when the
// store hands over a purchase; every purchase that starts ends with PurchaseFinished, and every
// one that cannot start or fails says PurchaseFailed first, so no caller waits for ever.
class IAPService : public Engine::Behaviour<IAPService>, public IIAPService, public Store::IStoreListener {
public:
    static constexpr const char* MockFullPrice = "2.99 USD";
    static constexpr const char* ClassName = "IAPService";

    IAPService() = default;
    IAPService(const IAPService&) : IAPService() {}
    ~IAPService() override;

    void Awake() override;
    void OnDestroy() override;

    void Initialize(const std::vector<IAPProductData>& products) override;
    void BuyProduct(IAPType type) override;
    void RestorePurchases() override;
    double GetPrice(IAPType type) const override;
    std::string GetCurrency(IAPType type) const override;
    std::string GetFullPrice(IAPType type) const override;
    const StoreProduct* GetProduct(IAPType type) const override;
    bool HasProduct(IAPType type) const override { return _productsByType.contains(type); }
    bool IsInitialized() const override { return _controller && _extensions; }

    // The store's reports.
    void OnInitialized(Store::IStoreController& controller, Store::IExtensionProvider& extensions) override;
    void OnInitializeFailed(Store::InitializationFailureReason reason, const std::optional<std::string>& message) override;
    Store::ProcessingResult ProcessPurchase(const Store::PurchaseEventArgs& args) override;
    void OnPurchaseFailed(const Store::Product& product, Store::PurchaseFailureReason reason) override;

private:
    void Fail(IAPType type);
    Store::SimulatedStore& StoreOf();

    std::map<IAPType, IAPProductData> _productsByType;
    std::map<std::string, IAPProductData> _productsById;
    std::unique_ptr<Store::ConfigurationBuilder> _builder;
    Store::IStoreController* _controller = nullptr;
    Store::IExtensionProvider* _extensions = nullptr;
    std::weak_ptr<Store::SimulatedStore> _store;
    mutable StoreProduct _product; // the last product asked for
};
REFLECT_TYPE(IAPService, Game::IIAPService);

} // namespace Game
