/*
 * Simulates an in-app purchase store: calls queue delayed actions, and the frame tick runs those
 * whose time is up. A successful purchase goes through HandOver, which records it as pending,
 * saves, and passes it to the listener; confirming it clears the pending mark and makes a
 * non-consumable owned. The owned and pending ids live in the player preferences, so an
 * unconfirmed purchase is handed over again after the next Initialize. The listener is a plain
 * pointer, so its owner must call Detach before destroying it.
 */
#include "platform/store/SimulatedStore.h"

#include "engine/app/AppOptions.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/scene/SystemRegistry.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "platform/publisher/core/ModuleSlot.h"
#include "platform/publisher/mediation/SimulatedServicesFile.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace Store {

const char* ToString(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}

const char* ToString(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

namespace {

// An empty text gives an empty set, and array elements that are not strings are left out.
std::set<std::string> ReadIds(const char* key) {
    std::set<std::string> ids;
    const std::string text = Engine::PlayerPrefs::GetString(key);
    if (text.empty()) return ids;
    try {
        const Engine::Json json = Engine::ParseJson(text, key);
        if (!json.is_array()) throw std::runtime_error("expected an array of product ids");
        for (const auto& id : json)
            if (id.is_string()) ids.insert(id.get<std::string>());
    } catch (const std::exception& e) {
        // Kept as it is: a later save of the other key must not destroy it.
        Engine::Log::Error(std::string("[SimulatedStore] ") + key + " cannot be read: " + e.what());
    }
    return ids;
}

void WriteIds(const char* key, const std::set<std::string>& ids) {
    Engine::Json json = Engine::Json::array();
    for (const std::string& id : ids) json.push_back(id);
    Engine::PlayerPrefs::SetString(key, json.dump());
}

} // namespace

std::shared_ptr<SimulatedStore> SimulatedStore::Create(SimulatedStoreOptions options) {
    auto store = std::shared_ptr<SimulatedStore>(new SimulatedStore(std::move(options)));
    // Done after construction, because weak_from_this gives an empty pointer until a shared_ptr
    // owns the object.
    store->StartTicking();
    return store;
}

void SimulatedStore::StartTicking() {
    Engine::World* world = Engine::World::TryCurrent();
    // Without a world no tick is registered, and queued actions wait until something else calls
    // Advance.
    if (!world) return;
    world->Systems().Register(Engine::FramePhase::FrameStart, "Simulated store", [weak = weak_from_this()] {
        if (auto store = weak.lock()) store->Advance(Engine::Time::UnscaledDeltaTime());
    });
}

// A negative latency counts as zero. Even at zero the action waits for the next Advance, so no
// listener is called back from inside the call that queued it.
void SimulatedStore::Later(std::function<void()> action) { _timed.push_back({std::max(0.0, _options.Latency), std::move(action)}); }

void SimulatedStore::Advance(double seconds) {
    if (_timed.empty()) return; // the usual frame: nothing to count, nothing allocated
    // Actions queued while these run wait for the next frame.
    std::vector<Timed> due;
    for (auto& timed : _timed) timed.Left -= seconds;
    // The actions still waiting stay in front and the due ones go behind, both in the order they
    // were queued. The small tolerance absorbs rounding: taking 0.1 off 1.0 ten times leaves about
    // 1.4e-16, which counts as due.
    auto split = std::stable_partition(_timed.begin(), _timed.end(), [](const Timed& t) { return t.Left > 1e-9; });
    std::move(split, _timed.end(), std::back_inserter(due));
    // The due actions leave the queue before any of them runs, because an action may call Later
    // and grow the vector.
    _timed.erase(split, _timed.end());
    for (auto& timed : due) timed.Action();
}

void SimulatedStore::Load() {
    _owned = ReadIds(OwnedKey);
    _pending = ReadIds(PendingKey);
}

void SimulatedStore::Save() const {
    WriteIds(OwnedKey, _owned);
    WriteIds(PendingKey, _pending);
    if (!Engine::PlayerPrefs::Save()) Engine::Log::Warning("[SimulatedStore] The purchases could not be saved");
}

// The pointer leads into _products and is good only until Initialize rebuilds that list.
Product* SimulatedStore::Find(const std::string& productId) {
    for (Product& product : _products)
        if (product.Definition.Id == productId) return &product;
    return nullptr;
}

const Product* SimulatedStore::WithId(const std::string& productId) const {
    for (const Product& product : _products)
        if (product.Definition.Id == productId) return &product;
    return nullptr;
}

void SimulatedStore::Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) {
    _listener = &listener;
    // The definitions are copied into the action, so the builder need not outlive this call. The
    // listener must, unless it is detached.
    std::vector<ProductDefinition> definitions = builder.Products();
    Later([this, definitions] {
        if (!_listener) return;
        if (_options.InitializationFailure) {
            _listener->OnInitializeFailed(*_options.InitializationFailure, std::string("the simulated store was set to fail"));
            return;
        }
        if (definitions.empty()) {
            _listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable, std::nullopt);
            return;
        }
        // Cleared so that a second Initialize does not list products twice.
        _products.clear();
        for (const ProductDefinition& definition : definitions) {
            ProductMetadata metadata{_options.Price, _options.Currency, ""};
            _products.push_back({definition, metadata, ""});
        }
        Load();
        // Set before the callback, so a listener may start a purchase from within OnInitialized.
        // The saved ids are loaded by then too, so a purchase still pending is recognised.
        _initialized = true;
        _listener->OnInitialized(*this, *this);
        // Purchases left pending by an earlier run are handed over again.
        const std::set<std::string> pending = _pending;
        for (const std::string& id : pending) HandOver(id);
    });
}

void SimulatedStore::Detach(const IStoreListener& listener) {
    // Only the current listener can detach itself; a late call from an earlier one leaves its
    // successor connected.
    if (_listener == &listener) _listener = nullptr;
}

void SimulatedStore::HandOver(const std::string& productId) {
    Product* product = Find(productId);
    if (!_listener) return;
    // A pending id from an earlier run may no longer be among the products. It is still handed
    // over, as a bare non-consumable, so that the listener can settle it.
    Product handed = product ? *product : Product{{productId, ProductKind::NonConsumable}, {}, ""};
    // The id is put on the copy, not on the listed product. Each hand-over takes a new number, so
    // a repeated purchase arrives with a different transaction id.
    handed.TransactionId = "sim-" + std::to_string(++_transactions);
    // Recorded and saved before the listener hears of it. Should the game end during
    // ProcessPurchase, the next Initialize finds the id and delivers it again.
    _pending.insert(productId);
    Save();
    const ProcessingResult result = _listener->ProcessPurchase(PurchaseEventArgs{handed});
    // With any other answer the id stays pending until ConfirmPendingPurchase is called for it.
    if (result == ProcessingResult::Complete) ConfirmPendingPurchase(handed);
}

void SimulatedStore::InitiatePurchase(const std::string& productId) {
    // This outcome reaches the caller as an exception, at once; the failures below go to the
    // listener after the latency.
    if (_options.Outcome == SimulatedPurchaseOutcome::Throw)
        throw std::runtime_error("The simulated store refused to start the purchase of " + productId);
    const Product* known = WithId(productId);
    Product reported = known ? *known : Product{{productId, ProductKind::NonConsumable}, {}, ""};
    // Holds its own copy of the product, so the report does not depend on the product list staying
    // as it is.
    auto fail = [this, reported](PurchaseFailureReason reason) {
        Later([this, reported, reason] {
            if (_listener) _listener->OnPurchaseFailed(reported, reason);
        });
    };
    // Tested before the product, because the list is filled by initialization and an early
    // purchase would otherwise be reported as ProductUnavailable.
    if (!_initialized) return fail(PurchaseFailureReason::PurchasingUnavailable);
    if (!known) return fail(PurchaseFailureReason::ProductUnavailable);
    // One purchase runs at a time, whatever the product. A product handed over but not yet
    // confirmed blocks only itself.
    if (_purchaseRunning || _pending.contains(productId)) return fail(PurchaseFailureReason::ExistingPurchasePending);
    _purchaseRunning = true;
    Later([this, productId, fail] {
        // Cleared before the outcome is reported, so the listener can start the next purchase from
        // its callback.
        _purchaseRunning = false;
        switch (_options.Outcome) {
        case SimulatedPurchaseOutcome::Confirm: HandOver(productId); break;
        case SimulatedPurchaseOutcome::Cancel:
            if (_listener) _listener->OnPurchaseFailed(*Find(productId), PurchaseFailureReason::UserCancelled);
            break;
        case SimulatedPurchaseOutcome::Fail:
            if (_listener) _listener->OnPurchaseFailed(*Find(productId), PurchaseFailureReason::PaymentDeclined);
            break;
        case SimulatedPurchaseOutcome::Pending:
            // Kept in memory only; the id enters _pending and the saved data when ApproveDeferred
            // hands it over.
            _deferred.push_back(productId);
            if (_deferredListener) _deferredListener(*Find(productId));
            break;
        case SimulatedPurchaseOutcome::Throw: break;
        }
    });
}

void SimulatedStore::ApproveDeferred() {
    // Taken out first, so a nested ApproveDeferred from a listener finds an empty list and
    // delivers nothing twice. The clear is there because a moved-from vector has no guaranteed
    // content.
    std::vector<std::string> deferred = std::move(_deferred);
    _deferred.clear();
    for (const std::string& id : deferred) HandOver(id);
}

void SimulatedStore::ConfirmPendingPurchase(const Product& product) {
    const std::string& id = product.Definition.Id;
    // Confirming an id that is not pending, such as a second time, changes nothing and saves
    // nothing.
    if (!_pending.erase(id)) return;
    const Product* known = WithId(id);
    // A consumable only loses its pending mark, so it can be bought again and is not replayed by a
    // restore.
    if (known && known->Definition.Kind == ProductKind::NonConsumable) _owned.insert(id);
    Save();
}

void SimulatedStore::RestoreTransactions(std::function<void(bool)> callback) {
    Later([this, callback = std::move(callback)] {
        // Tested when the action runs, not when it is queued, so an Initialize called just before
        // has already had its turn.
        if (!_initialized) {
            if (callback) callback(false);
            return;
        }
        // A copy of both sets, since HandOver changes them during the loop. An id that is in both
        // is replayed once.
        std::set<std::string> replay = _owned;
        replay.insert(_pending.begin(), _pending.end());
        for (const std::string& id : replay) {
            const bool owned = _owned.contains(id);
            HandOver(id);
            // A restored product stays owned whatever the listener answers.
            if (owned) {
                // HandOver has marked the id as pending, and a listener that does not answer
                // Complete leaves it so. Erasing it here keeps a restored product from blocking a
                // purchase or being handed over again at the next start.
                _owned.insert(id);
                _pending.erase(id);
                Save();
            }
        }
        // Also true when there was nothing to restore.
        if (callback) callback(true);
    });
}

SimulatedStore& SimulatedStore::Instance() {
    return Zentrio::Detail::CurrentModule<SimulatedStore>([]() -> std::shared_ptr<SimulatedStore> {
        SimulatedStoreOptions defaults;
        const auto file = Zentrio::SimulatedServicesFile::Store();
        defaults.Latency = file.Latency;
        const std::string& o = file.Outcome;
        // Any other text, including "confirm" itself, counts as Confirm.
        defaults.Outcome = o == "cancel"    ? SimulatedPurchaseOutcome::Cancel
                           : o == "fail"    ? SimulatedPurchaseOutcome::Fail
                           : o == "pending" ? SimulatedPurchaseOutcome::Pending
                           : o == "throw"   ? SimulatedPurchaseOutcome::Throw
                                            : SimulatedPurchaseOutcome::Confirm;
        // The command line is applied last, so its outcome wins over the one in the services file.
        return Create(OptionsFromCommandLine(defaults));
    });
}

std::shared_ptr<SimulatedStore> SimulatedStore::Shared() {
    // Called for its effect: it has the module created if there is none yet, so that the slot read
    // next is filled.
    Instance();
    return Zentrio::Detail::CurrentSlot<SimulatedStore>().Module;
}

void SimulatedStore::Install(std::shared_ptr<SimulatedStore> store) { Zentrio::Detail::InstallModule(std::move(store)); }

std::vector<Engine::Option> SimulatedStore::CommandLineOptions() {
    return {{OutcomeOption, Engine::OptionParsers::OneOf({"confirm", "cancel", "fail", "pending", "throw"}),
             "how every purchase of the simulated store ends (default from simulated-services.json)"}};
}

SimulatedStoreOptions SimulatedStore::OptionsFromCommandLine(SimulatedStoreOptions options) {
    // Without the option the given outcome stands. With it only Outcome changes, while the latency
    // and other settings are kept.
    if (auto outcome = Engine::AppOptions::Current().Value(OutcomeOption)) {
        const std::string& o = *outcome;
        options.Outcome = o == "cancel"    ? SimulatedPurchaseOutcome::Cancel
                          : o == "fail"    ? SimulatedPurchaseOutcome::Fail
                          : o == "pending" ? SimulatedPurchaseOutcome::Pending
                          : o == "throw"   ? SimulatedPurchaseOutcome::Throw
                                           : SimulatedPurchaseOutcome::Confirm;
    }
    return options;
}

} // namespace Store
