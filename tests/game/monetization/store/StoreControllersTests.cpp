/*
 * Checks the controllers that sit between the store, the game model and the no-ads button, using
 * fakes that mostly just record calls. A context holds the controllers and dispatches level and
 * game events to them, while the tests raise the store's signals and the button's click by hand,
 * so no frames need to run. A probe in the same context counts the events the controllers send
 * out. Controllers have to be handed over before the context initializes, which Start() does in
 * one step.
 */
#include "engine/app/AppOptions.h"
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "framework/context/ContextBase.h"
#include "game/monetization/store/DevelopmentPurchase.h"
#include "game/monetization/store/HiddenNoAdsButtonView.h"
#include "game/monetization/store/IAPController.h"
#include "game/monetization/store/INoAdsOffer.h"
#include "game/monetization/store/NoAdsButtonController.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Game;
using Events::GameEvents;
using Events::LevelEvents;

namespace {

// Initialize() only counts and leaves Up alone, so the store comes up when a test sets Up and
// invokes Initialized itself. Likewise BuyProduct() records the type and sends no signal, so a
// purchase succeeds only if the test says so.
class FakeStore : public IIAPService {
public:
    bool Up = false;
    int Initializations = 0;
    std::vector<IAPType> Bought;
    void Initialize(const std::vector<IAPProductData>&) override { ++Initializations; }
    void BuyProduct(IAPType type) override { Bought.push_back(type); }
    void RestorePurchases() override {}
    double GetPrice(IAPType) const override { return 0.0; }
    std::string GetCurrency(IAPType) const override { return {}; }
    std::string GetFullPrice(IAPType) const override { return {}; }
    const StoreProduct* GetProduct(IAPType) const override { return nullptr; }
    bool HasProduct(IAPType) const override { return true; }
    bool IsInitialized() const override { return Up; }
};

// Both calls go into one list, so a test can check their order as well as their number.
class FakeLoader : public ILoaderView {
public:
    std::vector<std::string> Calls;
    void PlayShowAnimation() override { Calls.push_back("show"); }
    void PlayHideAnimation() override { Calls.push_back("hide"); }
};

// Counts calls without passing them to the base class, so the numbers tell what a controller asked
// for, not whether a button is visible.
class CountingView : public HiddenNoAdsButtonView {
public:
    int Hides = 0;
    int Shows = 0;
    void Show() override { ++Shows; }
    void Hide() override { ++Hides; }
};

// Listens from inside the controller tree, so a count shows that an event really reached the other
// controllers of the context.
class Probe : public Corvane::Essence::Controller {
public:
    Probe() {
        AddListener(GameEvents::NoAdsPurchased, Corvane::Signals::Callback<>([this] { ++Purchased; }));
        AddListener(GameEvents::NoAdsClicked, Corvane::Signals::Callback<>([this] { ++Clicked; }));
    }
    int Purchased = 0;
    int Clicked = 0;
};

class Context : public Engine::Behaviour<Context, Corvane::Essence::ContextBase> {
public:
    // Automatic initialization is off because the controllers arrive later, through Run(); the
    // context must not start with an empty root.
    Context() { _isAutoInitialize = false; }
    void Run(std::vector<std::shared_ptr<Corvane::Essence::Controller>> controllers) {
        for (auto& controller : controllers) RootController().AddController(std::move(controller));
        Initialize();
    }

protected:
    void InstallBindings() override {}
};

class StoreControllersTest : public ::testing::Test {
protected:
    // The current options are shared by the whole process. Defaults are put back so that a "--buy"
    // set by one test can't trigger a purchase in the next.
    ~StoreControllersTest() override { Engine::AppOptions::SetCurrent(Engine::AppOptions()); }
    void Start(std::vector<std::shared_ptr<Corvane::Essence::Controller>> controllers) {
        // The probe joins before the context initializes, so it hears what the controllers send
        // from the start.
        controllers.push_back(probe);
        context->Run(std::move(controllers));
    }
    std::shared_ptr<IAPController> MakeIAPController() {
        return std::make_shared<IAPController>(loader, store, std::make_shared<IAPSettings>(), model);
    }

    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    // Declared before the runtime and so destroyed after it, because the button controller is
    // handed the view itself and not a shared pointer.
    CountingView view;
    Engine::Runtime runtime;
    std::shared_ptr<FakeLoader> loader = std::make_shared<FakeLoader>();
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<Probe> probe = std::make_shared<Probe>();
    Context* context = Engine::GameObject::Create("Context")->AddComponent<Context>();
};

TEST_F(StoreControllersTest, TheStoreStartsAtEachLoadUntilItIsUpAndPurchasesAreVeiled) {
    Start({MakeIAPController()});
    // Up is still false after the first load, so the second asks again. Once it is true, the third
    // load leaves the count at 2.
    context->DispatchEvent(LevelEvents::Loaded);
    context->DispatchEvent(LevelEvents::Loaded);
    EXPECT_EQ(store->Initializations, 2);
    store->Up = true;
    context->DispatchEvent(LevelEvents::Loaded);
    EXPECT_EQ(store->Initializations, 2);
    // The loader follows "started" and "finished" alone; no success or failure is needed to take
    // it away.
    store->PurchaseStarted.Invoke();
    store->PurchaseFinished.Invoke();
    EXPECT_EQ(loader->Calls, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(StoreControllersTest, TheBuyHookAsksAtItsLevelOnceTheStoreIsUp) {
    Engine::OptionTable table;
    table.Add(DevelopmentPurchase::CommandLineOptions());
    // Set before the controller is made, so the option is there however early it is read.
    Engine::AppOptions::SetCurrent(Engine::AppOptions::Parse({"--buy", "NoAds:2"}, table));
    Start({MakeIAPController()});
    context->DispatchEvent(LevelEvents::Loaded); // level 1
    // The store comes up on level 1 while the option names level 2, so nothing may be bought yet.
    store->Up = true;
    store->Initialized.Invoke();
    EXPECT_TRUE(store->Bought.empty());
    model->IncreaseLevelNumber();
    // Taken down again so that level 2 loads before the store is ready. The load alone must not
    // buy; the Initialized signal that follows must.
    store->Up = false;
    context->DispatchEvent(LevelEvents::Loaded); // level 2, store not up yet
    EXPECT_TRUE(store->Bought.empty());
    store->Up = true;
    store->Initialized.Invoke();
    EXPECT_EQ(store->Bought, std::vector<IAPType>{IAPType::NoAds});
    // The request is used up: another load of the same level with the store up adds no second
    // purchase.
    context->DispatchEvent(LevelEvents::Loaded);
    EXPECT_EQ(store->Bought.size(), 1u);
}

TEST(DevelopmentPurchaseTest, ParsesTypeAndLevel) {
    EXPECT_EQ(DevelopmentPurchase::Parse("NoAds:1")->Level, 1);
    EXPECT_EQ(DevelopmentPurchase::Parse("NoAds:12")->Type, IAPType::NoAds);
    // Covers a missing or empty level, zero and negative levels, trailing characters, and an
    // empty, unknown or Undefined type. "NoAds:1x" must fail even though it starts with a readable
    // number.
    for (const char* bad : {"NoAds", "NoAds:", "NoAds:0", "NoAds:-1", "NoAds:1x", "Undefined:1", "Gems:1", ":1"})
        EXPECT_FALSE(DevelopmentPurchase::Parse(bad).has_value()) << bad;
}

TEST_F(StoreControllersTest, ANoAdsPurchaseIsRecordedWhoeverStartedItAndTheButtonNeverShows) {
    auto controller =
        std::make_shared<NoAdsButtonController>(view, model, std::make_shared<NoAdsButtonSettings>(), nullptr, store, nullptr);
    Start({controller});
    // Four triggers, one hide each: load, restart, popup closed and store ready. Ads are still on
    // at this point, yet the button is never shown.
    context->DispatchEvent(LevelEvents::Loaded);
    context->DispatchEvent(LevelEvents::Restart);
    context->DispatchEvent(GameEvents::CharacterPopupClosed);
    store->Initialized.Invoke();
    EXPECT_EQ(view.Shows, 0);
    EXPECT_EQ(view.Hides, 4);
    // Success for another product must leave ads on. The NoAds success that follows comes with no
    // click before it, so the record depends on the store's signal and not on who began the
    // purchase.
    store->PurchaseSuccess.Invoke(IAPType::VipSubscription);
    EXPECT_TRUE(model->IsAdsAvailable());
    store->PurchaseSuccess.Invoke(IAPType::NoAds);
    EXPECT_FALSE(model->IsAdsAvailable());
    EXPECT_EQ(probe->Purchased, 1);
    // The successes above were invoked by hand, so this click causes the first entry in Bought.
    // With no offer passed in, it goes straight to the store.
    view.Clicked().Invoke();
    EXPECT_EQ(store->Bought, std::vector<IAPType>{IAPType::NoAds});
    EXPECT_EQ(probe->Clicked, 1);
}

// An offer whose availability the test sets, and a popups manager that records what it opens.
class SwitchedOffer : public INoAdsOffer {
public:
    bool Available = true;
    bool IsOfferAvailable() const override { return Available; }
};

class OpenedPopups : public Corvane::Popups::IPopupsManager {
public:
    std::vector<std::string> Opened;
    void Clear() override {}
    // Both ways of opening a popup are recorded alike, so the test doesn't depend on which one the
    // controller uses.
    void ShowPopup(const std::string& type, Engine::AnyRef) override { Opened.push_back(type); }
    void ShowPopupAdditive(const std::string& type, Engine::AnyRef) override { Opened.push_back(type); }
    bool IsEmpty() const override { return Opened.empty(); }
};

TEST_F(StoreControllersTest, AClickOpensTheOfferWhileItIsAvailableElseBuys) {
    auto offer = std::make_shared<SwitchedOffer>();
    auto popups = std::make_shared<OpenedPopups>();
    Start({std::make_shared<NoAdsButtonController>(view, model, std::make_shared<NoAdsButtonSettings>(), offer, store, popups)});
    view.Clicked().Invoke();
    EXPECT_EQ(popups->Opened, std::vector<std::string>{"LimitedOffer"});
    EXPECT_TRUE(store->Bought.empty());
    offer->Available = false;
    view.Clicked().Invoke();
    // Still one popup after two clicks, so the second click went to the store instead. The clicked
    // event is sent in both cases.
    EXPECT_EQ(popups->Opened.size(), 1u);
    EXPECT_EQ(store->Bought, std::vector<IAPType>{IAPType::NoAds});
    EXPECT_EQ(probe->Clicked, 2);
}

} // namespace
