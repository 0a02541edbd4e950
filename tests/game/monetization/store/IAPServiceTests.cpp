/*
 * Drives IAPService against a simulated store and checks which signals it sends, what it logs and
 * what ends up owned or pending. The fixture installs a fresh store, adds the service to a game
 * object and turns its signals into strings in one shared list, so a test can compare the exact
 * order of events. Store answers arrive as frames run, so a request is followed by enough frames
 * before its result is read. A service has to be initialized before it can sell, except in the
 * editor, where a purchase is granted without a store.
 */
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/monetization/store/IAPService.h"
#include "game/monetization/store/IAPSettings.h"
#include "platform/store/SimulatedStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Game;
using Store::SimulatedPurchaseOutcome;

namespace {

// 60 frames a second; the store answers 0.5 s (30 frames) after each request.
class IAPServiceTest : public ::testing::Test {
protected:
    // Saved preferences are wiped before the store is created, so it can't read anything an
    // earlier test left behind; the destructor wipes them again. Members are constructed before
    // this body runs, so the runtime already exists when the game object is made.
    IAPServiceTest() {
        Engine::PlayerPrefs::DeleteAll();
        store = Store::SimulatedStore::Create();
        Store::SimulatedStore::Install(store);
        service = Engine::GameObject::Create("IAPService")->AddComponent<IAPService>();
        service->Initialized.AddListener([this] { signals.push_back("initialized"); });
        service->PurchaseStarted.AddListener([this] { signals.push_back("started"); });
        service->PurchaseFinished.AddListener([this] { signals.push_back("finished"); });
        // The two signals that carry a product type add it after a space, so a granted NoAds
        // purchase is recorded as "success NoAds" and a test can tell which product was meant.
        service->PurchaseFailed.AddListener(
            Corvane::Signals::Callback<const IAPType&>([this](const IAPType& type) { signals.push_back("failed " + ToString(type)); }));
        service->PurchaseSuccess.AddListener(
            Corvane::Signals::Callback<const IAPType&>([this](const IAPType& type) { signals.push_back("success " + ToString(type)); }));
    }
    ~IAPServiceTest() override { Engine::PlayerPrefs::DeleteAll(); }
    // Brings the service up and empties the list, so a test sees only the signals that follow. 30
    // frames make up the store's 0.5 s and the 31st leaves a margin. A failed ASSERT returns from
    // this helper only: the list is then not cleared and the calling test goes on.
    void Initialize() {
        service->Initialize(settings.ProductsList());
        runtime.RunFrames(31);
        ASSERT_TRUE(service->IsInitialized());
        signals.clear();
    }
    // The outcome is set before the purchase begins and stays set for later ones. On return the
    // store has answered, except for Pending, which stays open until ApproveDeferred().
    void Buy(SimulatedPurchaseOutcome outcome) {
        store->Options().Outcome = outcome;
        service->BuyProduct(IAPType::NoAds);
        runtime.RunFrames(31);
    }
    // Relies on NoAds being the first entry of the product list; with another order the ownership
    // checks would look at the wrong product.
    const std::string& NoAdsId() const { return settings.ProductsList()[0].ID; }

    // Declared before the runtime, so it is destroyed after it and still captures lines logged
    // while the runtime goes down.
    Engine::LogCapture log;
    Engine::Runtime runtime;
    IAPSettings settings;
    std::shared_ptr<Store::SimulatedStore> store;
    // Not owned here: the component belongs to its game object. A test that destroys the object
    // must assign a new service before using this pointer again.
    IAPService* service = nullptr;
    std::vector<std::string> signals;
};

TEST_F(IAPServiceTest, InitialisesOnceSkippingUndefinedProducts) {
    // A copy of the list with one Undefined entry added. That entry must cost a warning only, and
    // NoAds must still be registered.
    std::vector<IAPProductData> products = settings.ProductsList();
    products.push_back({"critterhold.unknown", IAPType::Undefined, StoreProductKind::Consumable});
    service->Initialize(products);
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[IAPService] Start initialization."));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[IAPService] Trying to register product with undefined type."));
    EXPECT_TRUE(service->HasProduct(IAPType::NoAds));
    // Registration counts at once, but prices need the store's answer. Until then the full price
    // is a zero, a space and an empty currency.
    EXPECT_EQ(service->GetFullPrice(IAPType::NoAds), "0 "); // before the store is up
    EXPECT_FALSE(service->IsInitialized());
    runtime.RunFrames(31);
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_EQ(signals, std::vector<std::string>{"initialized"});
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[IAPService] Initialization completed"));
    EXPECT_EQ(service->GetFullPrice(IAPType::NoAds), "2.99 USD");
    EXPECT_EQ(service->GetCurrency(IAPType::NoAds), "USD");
    service->Initialize(products);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[IAPService] Trying to initialize IAPService twice."));
    // An unregistered type gives an empty string and an error, unlike a registered type still
    // waiting for the store, which gives "0 ".
    EXPECT_EQ(service->GetFullPrice(IAPType::VipSubscription), "");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "[IAPService] Error during getting product price. InApp with type \"VipSubscription\" is not registered."));
    // The errors above were provoked on purpose, so the count they raised is set back before the
    // test ends.
    Engine::Log::ResetErrorCount();
}

TEST_F(IAPServiceTest, AFailedInitialisationIsAWarningAndCanBeRetried) {
    store->Options().InitializationFailure = Store::InitializationFailureReason::PurchasingUnavailable;
    service->Initialize(settings.ProductsList());
    runtime.RunFrames(31);
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[IAPService] Initialization failed: PurchasingUnavailable, "));
    // With the option cleared, the same service is initialized again. The failed attempt must not
    // count as the first one, or this call would be refused as a second initialization.
    store->Options().InitializationFailure.reset();
    Initialize();
}

TEST_F(IAPServiceTest, PurchaseOutcomes) {
    // One row holds an outcome, the exact order of signals it must cause, and the type and text of
    // the log line to expect.
    struct Case {
        SimulatedPurchaseOutcome Outcome;
        std::vector<std::string> Signals;
        Engine::LogType Type;
        std::string Line;
    };
    // Each row opens with "started" and closes with "finished", even when the store throws instead
    // of answering. Cancelled, declined and refused purchases are logged as warnings, not errors.
    const std::vector<Case> cases = {
        {SimulatedPurchaseOutcome::Confirm, {"started", "success NoAds", "finished"}, Engine::LogType::Info,
         "[IAPService] Purchase finished: critterhold.noads"},
        {SimulatedPurchaseOutcome::Cancel, {"started", "failed NoAds", "finished"}, Engine::LogType::Warning,
         "[IAPService] Purchase failed: critterhold.noads. Reason: UserCancelled"},
        {SimulatedPurchaseOutcome::Fail, {"started", "failed NoAds", "finished"}, Engine::LogType::Warning,
         "[IAPService] Purchase failed: critterhold.noads. Reason: PaymentDeclined"},
        {SimulatedPurchaseOutcome::Throw, {"started", "failed NoAds", "finished"}, Engine::LogType::Warning,
         "[IAPService] Exception during start purchase. The simulated store refused"},
    };
    // The fixture prepares one run only, so each pass builds its own preferences, store and
    // service. Otherwise the NoAds bought in the Confirm row could still be owned in the later
    // rows, which expect it not to be.
    for (const Case& c : cases) {
        Engine::PlayerPrefs::DeleteAll();
        store = Store::SimulatedStore::Create();
        Store::SimulatedStore::Install(store);
        Engine::GameObject::Destroy(&service->GetGameObject());
        // Gives the old object a frame to go away. The list is cleared afterwards, so nothing the
        // old service sent on its way out is counted.
        runtime.RunFrames(1);
        signals.clear();
        service = Engine::GameObject::Create("IAPService")->AddComponent<IAPService>();
        // No Initialized listener is needed here, because Initialize() below clears the list
        // before the purchase.
        service->PurchaseStarted.AddListener([this] { signals.push_back("started"); });
        service->PurchaseFinished.AddListener([this] { signals.push_back("finished"); });
        service->PurchaseFailed.AddListener(
            Corvane::Signals::Callback<const IAPType&>([this](const IAPType& type) { signals.push_back("failed " + ToString(type)); }));
        service->PurchaseSuccess.AddListener(
            Corvane::Signals::Callback<const IAPType&>([this](const IAPType& type) { signals.push_back("success " + ToString(type)); }));
        Initialize();
        Buy(c.Outcome);
        EXPECT_EQ(signals, c.Signals) << static_cast<int>(c.Outcome);
        EXPECT_TRUE(log.Contains(c.Type, c.Line)) << c.Line;
        // Only Confirm may leave the product owned, and no outcome in the table may leave it
        // pending.
        EXPECT_EQ(store->IsOwned(NoAdsId()), c.Outcome == SimulatedPurchaseOutcome::Confirm);
        EXPECT_FALSE(store->IsPending(NoAdsId()));
    }
}

TEST_F(IAPServiceTest, APurchaseThatCannotStartSaysFailedThenFinished) {
    // Both refusals happen before the store is asked, so "started" is missing. "finished" still
    // comes last, so a listener waiting for the end is released. Initialize() in between clears
    // the first pair from the list.
    service->BuyProduct(IAPType::NoAds);
    EXPECT_EQ(signals, (std::vector<std::string>{"failed NoAds", "finished"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[IAPService] Trying to buy NoAds, but IAPService is not initialized."));
    Initialize();
    service->BuyProduct(IAPType::VipSubscription);
    EXPECT_EQ(signals, (std::vector<std::string>{"failed VipSubscription", "finished"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "[IAPService] Error during purchase. InApp with type \"VipSubscription\" is not registered."));
    Engine::Log::ResetErrorCount();
}

TEST_F(IAPServiceTest, ADeferredPurchaseIsGrantedOnlyWhenTheStoreHandsItOver) {
    Initialize();
    Buy(SimulatedPurchaseOutcome::Pending);
    // All 31 frames have run and the purchase is still open: neither success nor "finished" has
    // been sent.
    EXPECT_EQ(signals, std::vector<std::string>{"started"});
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[IAPService] Register purchased product: critterhold.noads"));
    // No frames run between the approval and the checks, so the grant must happen inside this
    // call.
    store->ApproveDeferred();
    EXPECT_EQ(signals, (std::vector<std::string>{"started", "success NoAds", "finished"}));
    EXPECT_TRUE(store->IsOwned(NoAdsId()));
}

TEST_F(IAPServiceTest, AnUnknownProductStaysPendingAndFails) {
    // The store knows a product this build does not register.
    service->Initialize({{"critterhold.noads", IAPType::NoAds, StoreProductKind::NonConsumable}});
    runtime.RunFrames(31);
    signals.clear();
    const Store::Product stranger{{"critterhold.gems", Store::ProductKind::Consumable}, {}, "t1"};
    // Calls the service as the store would, without a purchase begun here. Answering Pending keeps
    // the transaction open instead of marking it as granted, and the signal carries Undefined
    // because the ID maps to no registered type.
    const Store::ProcessingResult result = service->ProcessPurchase(Store::PurchaseEventArgs{stranger});
    EXPECT_EQ(result, Store::ProcessingResult::Pending);
    EXPECT_EQ(signals, (std::vector<std::string>{"failed Undefined", "finished"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "[IAPService] Error during purchase processing. There is no registered products with ID \"critterhold.gems\""));
    // A failure report naming an unknown product says Undefined too.
    signals.clear();
    service->OnPurchaseFailed(stranger, Store::PurchaseFailureReason::ProductUnavailable);
    EXPECT_EQ(signals, (std::vector<std::string>{"failed Undefined", "finished"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[IAPService] Purchase failed: critterhold.gems. Reason: ProductUnavailable"));
    Engine::Log::ResetErrorCount();
}

TEST_F(IAPServiceTest, AnExceptionWhileProcessingLeavesThePurchasePending) {
    Initialize();
    // Added after the fixture's own listener, so "success NoAds" is recorded before the throw.
    // That is why the list below holds both a success and a failure for one purchase.
    service->PurchaseSuccess.AddListener(Corvane::Signals::Callback<const IAPType&>([](const IAPType&) {
        throw std::runtime_error("the reward could not be paid");
    }));
    Buy(SimulatedPurchaseOutcome::Confirm);
    EXPECT_EQ(signals, (std::vector<std::string>{"started", "success NoAds", "failed NoAds", "finished"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[IAPService] Exception during purchase processing: the reward could not be paid"));
    // The purchase must stay pending rather than become owned, since the reward was not paid out.
    EXPECT_TRUE(store->IsPending(NoAdsId()));
    EXPECT_FALSE(store->IsOwned(NoAdsId()));
    Engine::Log::ResetErrorCount();
}

TEST_F(IAPServiceTest, RestoreReplaysOwnedProductsKeptInTheDataFolder) {
    Initialize();
    Buy(SimulatedPurchaseOutcome::Confirm);
    // A new install of the game on the same data folder: a fresh store and service.
    Engine::GameObject::Destroy(&service->GetGameObject());
    runtime.RunFrames(1);
    // Unlike the loop over outcomes, nothing is wiped here, so the new store can find what the
    // first one saved.
    store = Store::SimulatedStore::Create();
    Store::SimulatedStore::Install(store);
    service = Engine::GameObject::Create("IAPService")->AddComponent<IAPService>();
    signals.clear();
    service->PurchaseSuccess.AddListener(
        Corvane::Signals::Callback<const IAPType&>([this](const IAPType& type) { signals.push_back("success " + ToString(type)); }));
    service->PurchaseFinished.AddListener([this] { signals.push_back("finished"); });
    // Only the warning is checked for a restore that comes too early; Initialize() below clears
    // any signal it may have sent.
    service->RestorePurchases();
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[IAPService] Trying to restore purchases, but IAPService is not initialized."));
    Initialize();
    service->RestorePurchases();
    runtime.RunFrames(31);
    // The replayed purchase brings the success and the first "finished", as a normal one does; the
    // second "finished" closes the restore itself.
    EXPECT_EQ(signals, (std::vector<std::string>{"success NoAds", "finished", "finished"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[IAPService] Restore completed"));
    EXPECT_TRUE(store->IsOwned(NoAdsId()));
}

TEST_F(IAPServiceTest, TheEditorGrantsAtOnceWithoutAStore) {
    Engine::Application::SetIsEditor(true);
    // Neither Initialize() nor a frame runs in this test. The price is there at once and success
    // comes alone, without "started" or "finished". The editor flag is static, so it is switched
    // back afterwards.
    service->BuyProduct(IAPType::NoAds);
    EXPECT_EQ(service->GetFullPrice(IAPType::NoAds), "2.99 USD");
    Engine::Application::SetIsEditor(false);
    EXPECT_EQ(signals, std::vector<std::string>{"success NoAds"});
}

} // namespace
