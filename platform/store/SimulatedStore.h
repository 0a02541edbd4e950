#pragma once

#include "engine/app/OptionTable.h"
#include "platform/store/StoreTypes.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Store {

// How every purchase of the simulated store ends: confirmed by the player, cancelled, declined,
// deferred (waits for approval, see ApproveDeferred) or refused at once with an exception.
enum class SimulatedPurchaseOutcome { Confirm, Cancel, Fail, Pending, Throw };

struct SimulatedStoreOptions {
    SimulatedPurchaseOutcome Outcome = SimulatedPurchaseOutcome::Confirm;
    double Latency = 0.5; // seconds of the frame clock from a request to its report
    std::optional<InitializationFailureReason> InitializationFailure;
    double Price = 2.99;
    std::string Currency = "USD";
};

// The store without a network. Initialisation, purchases and restores report after Latency, at a
// frame of the current runtime (Advance drives it without one). A purchase handed to the
// listener stays pending until the listener answers Complete or confirms it later; pending
// purchases and owned non-consumables are kept in the player's data folder (through the
// preference store), so a pending one is handed over again at the next initialisation and a
// restore replays the owned ones.
class SimulatedStore : public IStoreController, public IExtensionProvider, public IAppleExtensions,
                       public std::enable_shared_from_this<SimulatedStore> {
public:
    static constexpr const char* OwnedKey = "SimulatedStore.Owned";
    static constexpr const char* PendingKey = "SimulatedStore.Pending";

    static std::shared_ptr<SimulatedStore> Create(SimulatedStoreOptions options = {});

    // Starts initialisation; the listener must outlive the store or Detach itself.
    void Initialize(IStoreListener& listener, const ConfigurationBuilder& builder);
    void Detach(const IStoreListener& listener);

    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const Product& product) override;
    const Product* WithId(const std::string& productId) const override;
    const std::vector<Product>& All() const override { return _products; }

    IAppleExtensions& GetAppleExtensions() override { return *this; }
    void RestoreTransactions(std::function<void(bool)> callback) override;
    void RegisterPurchaseDeferredListener(std::function<void(const Product&)> listener) override {
        _deferredListener = std::move(listener);
    }

    SimulatedStoreOptions& Options() { return _options; }
    bool IsInitialized() const { return _initialized; }
    bool IsOwned(const std::string& productId) const { return _owned.contains(productId); }
    bool IsPending(const std::string& productId) const { return _pending.contains(productId); }
    // The deferred purchases are approved (by a parent, say): each is handed to the listener.
    void ApproveDeferred();

    void Advance(double seconds);

    // The runtime's store (by default with the file's defaults and the command line).
    static SimulatedStore& Instance();
    static std::shared_ptr<SimulatedStore> Shared();
    static void Install(std::shared_ptr<SimulatedStore> store);

    static constexpr const char* OutcomeOption = "--store-outcome";
    static std::vector<Engine::Option> CommandLineOptions();
    static SimulatedStoreOptions OptionsFromCommandLine(SimulatedStoreOptions defaults);

private:
    explicit SimulatedStore(SimulatedStoreOptions options) : _options(std::move(options)) {}
    void StartTicking();
    void Later(std::function<void()> action);
    void HandOver(const std::string& productId);
    void Load();
    void Save() const;
    Product* Find(const std::string& productId);

    SimulatedStoreOptions _options;
    IStoreListener* _listener = nullptr;
    bool _initialized = false;
    bool _purchaseRunning = false;
    std::vector<Product> _products;
    std::set<std::string> _owned;
    std::set<std::string> _pending;
    std::vector<std::string> _deferred;
    std::function<void(const Product&)> _deferredListener;
    struct Timed {
        double Left;
        std::function<void()> Action;
    };
    std::vector<Timed> _timed;
    int _transactions = 0;
};

} // namespace Store
