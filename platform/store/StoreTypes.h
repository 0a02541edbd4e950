#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Store {

enum class ProductKind { Consumable, NonConsumable, Subscription };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
const char* ToString(InitializationFailureReason reason);

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};
const char* ToString(PurchaseFailureReason reason);

// What the listener answers to a purchase it was given: done (the store may close the
// transaction) or still pending (the store keeps it and hands it over again).
enum class ProcessingResult { Complete, Pending };

struct ProductDefinition {
    std::string Id;
    ProductKind Kind = ProductKind::NonConsumable;
};

struct ProductMetadata {
    double LocalizedPrice = 0.0;
    std::string IsoCurrencyCode; // "USD"
    std::string LocalizedPriceString;
};

struct Product {
    ProductDefinition Definition;
    ProductMetadata Metadata;
    std::string TransactionId; // of the purchase being handed over; empty otherwise
};

struct PurchaseEventArgs {
    const Product& PurchasedProduct;
};

// The products to initialise the store with.
class ConfigurationBuilder {
public:
    ConfigurationBuilder& AddProduct(std::string id, ProductKind kind) {
        _products.push_back({std::move(id), kind});
        return *this;
    }
    const std::vector<ProductDefinition>& Products() const { return _products; }

private:
    std::vector<ProductDefinition> _products;
};

// Closes transactions and finds products, once the store is initialised.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    // Later calls ProcessPurchase or OnPurchaseFailed of the listener; may throw.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
    virtual const Product* WithId(const std::string& productId) const = 0;
    virtual const std::vector<Product>& All() const = 0;
};

// The store extension of the other platform: restore and deferred purchases.
class IAppleExtensions {
public:
    virtual ~IAppleExtensions() = default;
    virtual void RestoreTransactions(std::function<void(bool)> callback) = 0;
    virtual void RegisterPurchaseDeferredListener(std::function<void(const Product&)> listener) = 0;
};

class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
    virtual IAppleExtensions& GetAppleExtensions() = 0;
};

// What the store reports to, on the main loop.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::optional<std::string>& message) = 0;
    virtual ProcessingResult ProcessPurchase(const PurchaseEventArgs& args) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

} // namespace Store
