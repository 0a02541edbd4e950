/*
 * Stands between the game and the platform's store. Initialize registers the products and passes
 * this object as listener; OnInitialized brings the controller and the extensions that buying,
 * restoring and price questions need. BuyProduct only asks, and the outcome comes through
 * ProcessPurchase or OnPurchaseFailed. One map finds products by type for the game's requests, the
 * other by id for the store's reports. In the editor no store is set up: buying succeeds at once
 * and the full price is a fixed text.
 */
#include "game/monetization/store/IAPService.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "platform/store/SimulatedStore.h"

#include <charconv>
#include <exception>

namespace Game {

namespace {

constexpr const char* Prefix = "[IAPService] ";

void Info(const std::string& message) { Engine::Log::Info(Prefix + message); }
void Warning(const std::string& message) { Engine::Log::Warning(Prefix + message); }
void Error(const std::string& message) { Engine::Log::Error(Prefix + message); }

// Exceptions carry no stack here; the line names where it was caught.
std::string Trace(const char* where) { return std::string("   at Game.IAPService.") + where; }

// A kind without a case of its own becomes NonConsumable.
Store::ProductKind KindOf(StoreProductKind kind) {
    switch (kind) {
    case StoreProductKind::Consumable: return Store::ProductKind::Consumable;
    case StoreProductKind::Subscription: return Store::ProductKind::Subscription;
    default: return Store::ProductKind::NonConsumable;
    }
}

// A decimal in its default text form: the shortest text that reads back the same ("2.99", "0").
std::string DecimalText(double value) {
    // The shortest form of a double takes at most 24 characters, so 64 are enough and the result
    // needs no error check.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

IAPService::~IAPService() {
    // The store was given a reference to this listener and must drop it before the object goes.
    // The lock fails if no store was used or it is already gone.
    if (auto store = _store.lock()) store->Detach(*this);
}

// Keeps the service, with its products and store connection, alive across scene loads.
void IAPService::Awake() { Engine::Object::DontDestroyOnLoad(&GetGameObject()); }

void IAPService::OnDestroy() {
    if (auto store = _store.lock()) store->Detach(*this);
    // With the pointers cleared IsInitialized is false again, so a late BuyProduct fails properly
    // instead of using an old controller.
    _controller = nullptr;
    _extensions = nullptr;
}

Store::SimulatedStore& IAPService::StoreOf() {
    std::shared_ptr<Store::SimulatedStore> store = Store::SimulatedStore::Shared();
    // Held weakly, so the service does not keep the store alive but can still find it to detach.
    _store = store;
    return *store;
}

void IAPService::Initialize(const std::vector<IAPProductData>& products) {
    if (Engine::Application::IsEditor()) return;
    if (IsInitialized()) {
        Error("Trying to initialize IAPService twice.");
        return;
    }
    Info("Start initialization.");
    // An earlier attempt may have failed after filling the maps; clearing them keeps its products
    // from mixing with the new list.
    _productsByType.clear();
    _productsById.clear();
    _builder = std::make_unique<Store::ConfigurationBuilder>();
    for (const IAPProductData& product : products) {
        // Undefined stands for an unknown product in the failure reports, so it cannot also be a
        // product on sale.
        if (product.InAppType == IAPType::Undefined) {
            Warning("Trying to register product with undefined type.");
            continue;
        }
        _builder->AddProduct(product.ID, KindOf(product.ProductType));
        // If two products share a type, the later one is what BuyProduct asks for, while both ids
        // are still recognised in the store's reports.
        _productsByType[product.InAppType] = product;
        _productsById[product.ID] = product;
    }
    StoreOf().Initialize(*this, *_builder);
}

void IAPService::OnInitialized(Store::IStoreController& controller, Store::IExtensionProvider& extensions) {
    // Both pointers must be set before Initialized is raised: a listener such as IAPController may
    // call BuyProduct straight from the signal, and that checks IsInitialized.
    _controller = &controller;
    _extensions = &extensions;
    extensions.GetAppleExtensions().RegisterPurchaseDeferredListener(
        [](const Store::Product& product) { Info("Register purchased product: " + product.Definition.Id); });
    Initialized.Invoke();
    Info("Initialization completed");
}

// Raises no signal and leaves the pointers null, so IsInitialized stays false and Initialize may
// be called again.
void IAPService::OnInitializeFailed(Store::InitializationFailureReason reason, const std::optional<std::string>& message) {
    std::string line = std::string("Initialization failed: ") + Store::ToString(reason);
    if (message) line += ", " + *message;
    Warning(line);
}

// The one way to report a failure: PurchaseFailed names the product, then PurchaseFinished lets
// waiting listeners go on, the loader overlay among them.
void IAPService::Fail(IAPType type) {
    PurchaseFailed.Invoke(type);
    PurchaseFinished.Invoke();
}

void IAPService::BuyProduct(IAPType type) {
    if (Engine::Application::IsEditor()) {
        // Grants directly, with neither PurchaseStarted nor PurchaseFinished, so the loader
        // overlay stays out of it.
        PurchaseSuccess.Invoke(type);
        return;
    }
    if (!IsInitialized()) {
        Error("Trying to buy " + ToString(type) + ", but " + ClassName + " is not initialized.");
        Fail(type);
        return;
    }
    auto found = _productsByType.find(type);
    if (found == _productsByType.end()) {
        Error("Error during purchase. InApp with type \"" + ToString(type) + "\" is not registered.");
        Fail(type);
        return;
    }
    // Raised before the store is asked, so the start still comes first if the store answers within
    // the call.
    PurchaseStarted.Invoke();
    try {
        // A normal return only means that the store was asked; nothing is granted here.
        _controller->InitiatePurchase(found->second.ID);
    } catch (const std::exception& e) {
        Warning(std::string("Exception during start purchase. ") + e.what() + "\n" + Trace("BuyProduct"));
        Fail(type);
    }
}

Store::ProcessingResult IAPService::ProcessPurchase(const Store::PurchaseEventArgs& args) {
    const std::string id = args.PurchasedProduct.Definition.Id;
    // Declared outside the try so that the handler can name the product once it is known; until
    // then it reports Undefined.
    IAPType type = IAPType::Undefined;
    try {
        auto found = _productsById.find(id);
        if (found == _productsById.end()) {
            // Not confirmed: the purchase stays with the store, so a restore can hand it over again.
            Error("Error during purchase processing. There is no registered products with ID \"" + id + "\"");
            Fail(IAPType::Undefined);
            return Store::ProcessingResult::Pending;
        }
        type = found->second.InAppType;
        // Granting comes before confirming: if an exception leaves this signal, the confirmation
        // is skipped and the purchase stays pending with the store.
        PurchaseSuccess.Invoke(type);
        if (_controller) _controller->ConfirmPendingPurchase(args.PurchasedProduct);
        Info("Purchase finished: " + id);
        PurchaseFinished.Invoke();
        return Store::ProcessingResult::Complete;
    } catch (const std::exception& e) {
        Error(std::string("Exception during purchase processing: ") + e.what() + "\n" + Trace("ProcessPurchase"));
        Fail(type);
        return Store::ProcessingResult::Pending;
    }
}

void IAPService::OnPurchaseFailed(const Store::Product& product, Store::PurchaseFailureReason reason) {
    const std::string line = "Purchase failed: " + product.Definition.Id + ". Reason: " + Store::ToString(reason);
    if (reason == Store::PurchaseFailureReason::ProductUnavailable || reason == Store::PurchaseFailureReason::SignatureInvalid)
        Error(line);
    else Warning(line);
    auto found = _productsById.find(product.Definition.Id);
    // An id that is not registered is still reported, as Undefined, so PurchaseFinished comes in
    // that case too.
    Fail(found == _productsById.end() ? IAPType::Undefined : found->second.InAppType);
}

void IAPService::RestorePurchases() {
    if (Engine::Application::IsEditor()) return;
    if (!IsInitialized()) {
        Warning("Trying to restore purchases, but IAPService is not initialized.");
        return;
    }
    PurchaseStarted.Invoke();
    try {
        // The callback only says how the restore ended and closes the started purchase; it grants
        // no product itself.
        _extensions->GetAppleExtensions().RestoreTransactions([this](bool restored) {
            if (restored) Info("Restore completed");
            else Error("Restore failed");
            PurchaseFinished.Invoke();
        });
    } catch (const std::exception& e) {
        Warning(std::string("Exception during restore purchases. ") + e.what() + "\n" + Trace("RestorePurchases"));
        // The start was already announced, so it has to be ended here or the loader overlay would
        // stay up.
        PurchaseFinished.Invoke();
    }
}

// The result points to the single _product member, so the next successful call overwrites it,
// GetPrice and GetCurrency included. Copy the values to keep them; null means an unregistered
// type, no controller yet or a product the store does not know.
const StoreProduct* IAPService::GetProduct(IAPType type) const {
    auto found = _productsByType.find(type);
    if (found == _productsByType.end() || !_controller) return nullptr;
    const Store::Product* product = _controller->WithId(found->second.ID);
    if (!product) return nullptr;
    _product = StoreProduct{product->Definition.Id, product->Metadata.LocalizedPrice, product->Metadata.IsoCurrencyCode};
    return &_product;
}

double IAPService::GetPrice(IAPType type) const {
    const StoreProduct* product = GetProduct(type);
    // 0 also stands for a product that cannot be looked up, so it does not prove that the product
    // is free.
    return product ? product->LocalizedPrice : 0.0;
}

std::string IAPService::GetCurrency(IAPType type) const {
    const StoreProduct* product = GetProduct(type);
    return product ? product->IsoCurrencyCode : std::string();
}

std::string IAPService::GetFullPrice(IAPType type) const {
    if (Engine::Application::IsEditor()) return MockFullPrice;
    if (!HasProduct(type)) {
        Error("Error during getting product price. InApp with type \"" + ToString(type) + "\" is not registered.");
        return {};
    }
    // A price of 2.5 in USD gives "2.5 USD": no zeros are added and no local format is used.
    return DecimalText(GetPrice(type)) + " " + GetCurrency(type);
}

} // namespace Game
