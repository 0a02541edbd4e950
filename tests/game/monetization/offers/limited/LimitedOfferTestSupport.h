/*
 * Wires the offer's services and controllers to one shared set of settings, model, hat catalogue
 * and store, so a test changes an input in one place and every part built over it meets the
 * change. Test calls go in through the store, the buttons or the context's events; what comes out
 * lands in the journal lines, the popup recorder and the model. The service exists once the
 * fixture is constructed, while the popup and the controller are made on request. MakeController
 * also initialises the context if that has not happened yet.
 */
#pragma once

// The limited offer over real parts: the hat catalogue (SkinShopModel) holding four premium and
// two common hats, the authored monsters service, the upgrades service, a frozen UTC clock, a
// scripted store, the popup built from the game's content and a recorder of what the offer sends.
#include "engine/dates/DateTime.h"
#include "engine/dates/TimeSpan.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/offers/limited/LimitedOfferContent.h"
#include "game/features/skinshop/SkinShopEvents.h"
#include "game/monetization/offers/limited/LimitedOfferController.h"
#include "game/monetization/offers/limited/LimitedOfferMonsterProvider.h"
#include "game/monetization/offers/limited/LimitedOfferPopupController.h"
#include "game/monetization/offers/limited/LimitedOfferPopupView.h"
#include "game/monetization/offers/limited/LimitedOfferService.h"
#include "game/monetization/offers/limited/LimitedOfferSkinProvider.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/features/LimitedOfferEvents.h"
#include "game/shell/services/economy/MultiplierService.h"
#include "game/shell/services/economy/UpgradesService.h"
#include "game/ui/kit/TextButton.h"
#include "tests/game/features/skinshop/SkinShopTestSupport.h"
#include "tests/game/ui/popups/monsters/MonsterPopupTestSupport.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace LimitedOfferTests {

using namespace Game;

// A store that answers when told to.
class ScriptedStore : public IIAPService {
public:
    bool Up = true;
    std::string FullPrice = "2.99 USD";
    // A throwing buy leaves Bought unchanged, so that list holds just the purchases the store took
    // on.
    bool ThrowOnBuy = false;
    std::vector<IAPType> Bought;
    void Initialize(const std::vector<IAPProductData>&) override {}
    // Records the product and reports nothing: the purchase stays open until the test calls
    // Succeed or Fail.
    void BuyProduct(IAPType type) override {
        if (ThrowOnBuy) throw std::runtime_error("the store is gone");
        Bought.push_back(type);
    }
    void RestorePurchases() override {}
    double GetPrice(IAPType) const override { return 2.99; }
    std::string GetCurrency(IAPType) const override { return "USD"; }
    std::string GetFullPrice(IAPType) const override { return FullPrice; }
    // There is no product data although HasProduct says yes, so a price has to come from the price
    // methods.
    const StoreProduct* GetProduct(IAPType) const override { return nullptr; }
    bool HasProduct(IAPType) const override { return true; }
    bool IsInitialized() const override { return Up; }
    // What the store reports for its pending purchase.
    void Succeed(IAPType type = IAPType::NoAds) {
        // The typed report goes out before the untyped PurchaseFinished, so listeners know the
        // result when the end is announced. No earlier BuyProduct is needed, which is how the
        // tests play a restore.
        PurchaseSuccess.Invoke(type);
        PurchaseFinished.Invoke();
    }
    void Fail(IAPType type = IAPType::NoAds) {
        PurchaseFailed.Invoke(type);
        PurchaseFinished.Invoke();
    }
};

// What the offer sends and grants, in order.
class Journal : public Corvane::Essence::Controller {
public:
    // Holds a bare pointer to the fixture's lines, which must stay alive for as long as events can
    // reach this controller.
    Journal(std::vector<std::string>* lines, std::shared_ptr<SkinShopModel> hats) {
        using namespace Game::Events;
        AddListener(LimitedOfferEvents::Show, Corvane::Signals::Callback<>([lines] { lines->push_back("Show"); }));
        AddListener(LimitedOfferEvents::Hide, Corvane::Signals::Callback<>([lines] { lines->push_back("Hide"); }));
        AddListener(LevelEvents::Load, Corvane::Signals::Callback<>([lines] { lines->push_back("Load"); }));
        AddListener(SkinShopEvents::SkinChanged, Corvane::Signals::Callback<SkinType>([lines, hats](SkinType type) {
                        std::string line = "SkinChanged " + ToString(type) + ":";
                        // The states are read while the event is handled, so the line shows the
                        // hats as they stood at that moment, for example "SkinChanged Hat:
                        // Equipped Owned Owned Unlocked". It lists the premium hats whichever type
                        // changed.
                        for (const auto& skin : hats->GetSkinsData(SkinType::Hat, SkinRarity::Premium)) line += " " + ToString(skin->State);
                        lines->push_back(line);
                    }));
    }
};

// Holds the shared parts and the helpers that drive them. Members are built in their order of
// declaration, so the settings come before the services that take them, and the constructor body
// fills in the values afterwards.
class OfferFixture : public MonsterPopupTests::MonsterPopupFixture {
protected:
    OfferFixture() {
        // The clock is frozen before the first service is made, so every duration counts from
        // Start until a test advances it.
        Engine::WallClock::SetUtcNow(Start);
        settings->AvailableFromLevel = 3;
        settings->TimerInSeconds = 3600;
        settings->PopupHideDelay = 0.5f;
        settings->GemsRewardsMultiplier = 2.0f;
        settings->MonsterIndex = 6;
        // One fewer than the four premium hats, so a grant leaves one untouched and a player who
        // owns one hat can still be offered the bundle.
        settings->HatsAmount = 3;
        settings->SkinType = SkinType::Hat;
        settings->SkinRarity = SkinRarity::Premium;
        upgradesSettings->MinBaseMultiplier = 1.0f;
        upgradesSettings->MultiplierStep = 0.1f;
        upgradesSettings->TotalMultipliers = 11;
        upgradesSettings->PowerPriceBase = 100.0f;
        // The two common hats stand first in the catalogue, so a choice that ignored the rarity
        // would pick them and be noticed.
        hats->Initialize({SkinShopTest::Bundle(SkinRarity::Common, 2, false, true, "Cap"),
                          SkinShopTest::Bundle(SkinRarity::Premium, 4, false, false, "Crown")});
        offer = MakeService();
        // Listens on the model of this moment; a test that puts another model in its place no
        // longer gets "Gems" lines.
        model->GemsIncreased.AddListener(Corvane::Signals::Callback<Game::GemsIncreasedData>([this](const GemsIncreasedData& data) {
            lines.push_back("Gems " + std::to_string(data.Amount) + " " + ToString(data.GroupType) + " " + data.ChangerId);
            gemsFrom = data.GemsPosition;
        }));
        context->Add(std::make_shared<Journal>(&lines, hats));
    }
    // The clock is global, so leaving it frozen would reach into the tests that run later.
    ~OfferFixture() override { Engine::WallClock::UseSystemClock(); }

    // A service made afresh, as at the next start of the game.
    std::shared_ptr<LimitedOfferService> MakeService() {
        // The providers are new as well, so nothing is carried over inside the offer's own
        // objects. What lasts is in the shared model, catalogue and monsters service, and in the
        // preferences.
        auto skins = std::make_shared<LimitedOfferSkinProvider>(hats, settings);
        auto monster = std::make_shared<LimitedOfferMonsterProvider>(service, settings);
        return std::make_shared<LimitedOfferService>(model, settings, skins, monster, upgrades);
    }
    std::shared_ptr<LimitedOfferPopupController> MakePopup() {
        // The content is built once and a view that is already there is used again.
        if (!view) view = &LimitedOfferContent::Build(canvas->GetTransform());
        auto popup = std::make_shared<LimitedOfferPopupController>(*view, settings, offer, model, store, popups, nullptr, answers);
        return Add(popup, "LimitedOffer");
    }
    std::shared_ptr<LimitedOfferController> MakeController() {
        auto controller = std::make_shared<LimitedOfferController>(model, settings, offer, popups, store);
        context->Add(controller);
        // The first controller initialises the context; later ones join a context that is already
        // running.
        if (!context->IsInitialized()) context->Initialize();
        return controller;
    }
    // Runs routines and animations but leaves the wall clock alone. Seconds does the opposite, so
    // a test of the countdown on screen needs both.
    void Frames(int count) { runtime.RunFrames(count); }
    void Seconds(int seconds) { Engine::WallClock::Advance(Engine::TimeSpan(0, 0, seconds)); }
    // Shows the popup and lets its show routine run.
    void Open(LimitedOfferPopupController& popup) {
        Show(popup);
        Frames(2);
    }
    static std::string StoredOnDisk(const std::string& key) {
        // Reads the saved preferences again first, so a value that was set but not saved does not
        // pass for a stored one.
        Engine::PlayerPrefs::Reload();
        return Engine::PlayerPrefs::GetString(key);
    }
    static void Store(const std::string& key, const std::string& text) {
        Engine::PlayerPrefs::SetString(key, text);
        // Saved at once, so the text is still there after StoredOnDisk reloads the preferences.
        Engine::PlayerPrefs::Save();
    }
    std::vector<SkinState> PremiumStates() const { return SkinShopTest::States(hats->GetSkinsData(SkinType::Hat, SkinRarity::Premium)); }
    bool Interactable() const { return view->IsInteractable; }
    // Raises the click signal itself and does not look at whether the view is interactable, so the
    // controllers' own guards are put to the test.
    void Press(TextButton* button) { button->Clicked().Invoke(); }

    const Engine::DateTime Start{2026, 3, 1, 12, 0, 0, Engine::DateTimeKind::Utc};
    std::shared_ptr<LimitedOfferSettings> settings = std::make_shared<LimitedOfferSettings>();
    std::shared_ptr<UpgradesSettings> upgradesSettings = std::make_shared<UpgradesSettings>();
    std::shared_ptr<UpgradesService> upgrades =
        std::make_shared<UpgradesService>(model, upgradesSettings, std::make_shared<MultiplierService>(model, upgradesSettings));
    std::shared_ptr<SkinShopModel> hats = std::make_shared<SkinShopModel>();
    std::shared_ptr<ScriptedStore> store = std::make_shared<ScriptedStore>();
    std::shared_ptr<LimitedOfferService> offer;
    // Points into the content built under the canvas and does not own it. It is null until
    // MakePopup or a test builds that content, so Interactable must not be called before then.
    LimitedOfferPopupView* view = nullptr;
    std::vector<std::string> lines;
    // Where the latest gem grant started from; each new grant overwrites it.
    Engine::Vector3 gemsFrom{0.0f};
};

} // namespace LimitedOfferTests
