#pragma once

#include "game/shell/services/purchases/IIAPService.h"

namespace Game {

// The store when the scene has none: never initialised, no products, no prices. In the editor
// a purchase succeeds at once (to try the flows); in the game it fails, since nothing was paid.
class EmptyIAPService : public IIAPService {
public:
    EmptyIAPService() = default;

    void Initialize(const std::vector<IAPProductData>&) override {}
    void BuyProduct(IAPType type) override;
    void RestorePurchases() override {}
    double GetPrice(IAPType) const override { return 0.0; }
    std::string GetCurrency(IAPType) const override { return {}; }
    std::string GetFullPrice(IAPType) const override { return {}; }
    const StoreProduct* GetProduct(IAPType) const override { return nullptr; }
    bool HasProduct(IAPType) const override { return false; }
    bool IsInitialized() const override { return false; }
};
REFLECT_TYPE(EmptyIAPService, Game::IIAPService);

} // namespace Game
