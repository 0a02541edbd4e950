/*
 * Drives the settings popup through its buttons and its name field and checks the model, the icons
 * and what has been stored. A second model loaded from storage stands for the next start of the
 * game, so a value counts as saved when that model has it too. The close button takes the typed
 * name, cleans it, saves and then hides over some frames. The counting store and the native bridge
 * record the calls that leave the game.
 */
#include "game/ui/popups/level/SettingsPopup.h"

#include "engine/native/NativeBridge.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/ui/kit/SimpleButton.h"
#include "tests/game/ui/popups/level/PopupTestSupport.h"

using namespace Game;
using namespace PopupTests;

namespace {

// A store that counts restores.
class CountingStore : public IIAPService {
public:
    // Flipped by a test to open the way for restores; nothing in this class sets it, Initialize
    // included.
    bool Initialized = false;
    int Restores = 0;
    void Initialize(const std::vector<IAPProductData>&) override {}
    void BuyProduct(IAPType) override {}
    void RestorePurchases() override { ++Restores; }
    double GetPrice(IAPType) const override { return 0.0; }
    std::string GetCurrency(IAPType) const override { return {}; }
    std::string GetFullPrice(IAPType) const override { return {}; }
    const StoreProduct* GetProduct(IAPType) const override { return nullptr; }
    bool HasProduct(IAPType) const override { return false; }
    bool IsInitialized() const override { return Initialized; }
};

class SettingsPopupTest : public PopupFixture {
protected:
    SettingsPopupTest() {
        // The opened URLs are kept by static calls and outlive a fixture, so they are reset before
        // each test here and again in the destructor.
        Engine::NativeBridge::Reset();
        popup = Add(std::make_shared<SettingsPopupController>(*views.Settings, model, store, settings), "Settings");
        // Added after the controller has started, so just the name changes from here on are
        // counted.
        model->PlayerNameChanged.AddListener(Corvane::Signals::Callback<>([this] { ++nameChanges; }));
    }
    ~SettingsPopupTest() override { Engine::NativeBridge::Reset(); }
    bool Shown(const Engine::Handle<Engine::GameObject>& icon) { return icon.Get()->ActiveSelf(); }
    // Goes through the background button and not through HidePopup, so the name is handled as on a
    // player's close.
    void Close() { views.Settings->_backgroundButton.Get()->OnClick.Invoke(); }
    // The player state as a fresh start would read it.
    std::shared_ptr<GameModel> Reloaded() {
        // Shares nothing in memory with the fixture's model, so the sound flag or name it holds
        // can come from storage or its own defaults alone.
        auto fresh = std::make_shared<GameModel>();
        fresh->LoadPlayerState();
        return fresh;
    }

    std::shared_ptr<CountingStore> store = std::make_shared<CountingStore>();
    std::shared_ptr<SettingsPopupSettings> settings = std::make_shared<SettingsPopupSettings>();
    std::shared_ptr<SettingsPopupController> popup;
    int nameChanges = 0;
};

TEST_F(SettingsPopupTest, TheSwitchesToggleAndStoreTheFlagsAndTheIconsFollow) {
    Show(*popup);
    EXPECT_TRUE(Shown(views.Settings->_soundEnabledIcon));
    EXPECT_FALSE(Shown(views.Settings->_soundDisabledIcon));
    EXPECT_TRUE(views.Settings->_soundButton.Get()->IsSelected());
    EXPECT_FALSE(views.Settings->_restoreButton.Get()->GetGameObject().ActiveSelf()); // iOS only

    views.Settings->_soundButton.Get()->Clicked().Invoke();
    EXPECT_FALSE(model->IsSoundEnabled());
    EXPECT_FALSE(Shown(views.Settings->_soundEnabledIcon));
    EXPECT_TRUE(Shown(views.Settings->_soundDisabledIcon));
    EXPECT_FALSE(views.Settings->_soundButton.Get()->IsSelected());
    views.Settings->_vibroButton.Get()->Clicked().Invoke();
    EXPECT_FALSE(model->IsVibrationEnabled());
    EXPECT_TRUE(Shown(views.Settings->_vibroDisabledIcon));
    // Stored at once, as a fresh start reads them.
    auto fresh = Reloaded();
    EXPECT_FALSE(fresh->IsSoundEnabled());
    EXPECT_FALSE(fresh->IsVibrationEnabled());

    // The icons show the loaded flags from the start, before any showing.
    popup->HidePopup();
    // A second controller over the same views, this time with the reloaded model, in which both
    // flags are off. It is added but not shown.
    auto second = Add(std::make_shared<SettingsPopupController>(*views.Settings, fresh, store, settings), "Settings");
    // Puts the sound icon in the wrong state first, so the disabled icon below has to come from
    // the load event and not from the earlier press.
    views.Settings->SetSoundsEnabled(true);
    context->DispatchEvent(Events::GameEvents::PlayerStateLoaded);
    EXPECT_TRUE(Shown(views.Settings->_soundDisabledIcon));
    EXPECT_TRUE(Shown(views.Settings->_vibroDisabledIcon));
}

TEST_F(SettingsPopupTest, TheLegalNoticeOpensInTheBrowserAndRestoreNeedsAnInitialisedStore) {
    Show(*popup);
    views.Settings->_gdprButton.Get()->Clicked().Invoke();
    EXPECT_EQ(Engine::NativeBridge::OpenedURLs(), (std::vector<std::string>{settings->PolicyURL}));
    EXPECT_TRUE(settings->PolicyURL.ends_with("/legal-notice/"));
    // The button's object is inactive here, but its signal can still be raised by hand, which
    // reaches the check of the store.
    views.Settings->_restoreButton.Get()->Clicked().Invoke();
    EXPECT_EQ(store->Restores, 0);
    store->Initialized = true;
    views.Settings->_restoreButton.Get()->Clicked().Invoke();
    EXPECT_EQ(store->Restores, 1);
}

TEST_F(SettingsPopupTest, ClosingKeepsTheCleanedNameAndAlwaysSaves) {
    Show(*popup);
    EXPECT_EQ(views.Settings->PlayerName(), "Player");
    // Unchanged: saved, but no name change.
    Close();
    EXPECT_EQ(nameChanges, 0);
    EXPECT_TRUE(popup->IsPopupShown()); // hiding through the fade
    // Half a second, enough for the fade to end.
    runtime.RunFrames(30);
    EXPECT_FALSE(popup->IsPopupShown());
    EXPECT_EQ(Reloaded()->PlayerName(), "Player");

    struct Case {
        std::string Typed;
        std::string Kept;
    };
    // The order matters, since each turn starts with the name kept by the one before: the blank
    // entry expects the quoted name from above it. The limit of 16 counts characters, not bytes,
    // so the alphabet ends at P and the 18 Japanese characters lose their last two.
    const Case cases[] = {
        {"  Mia  ", "Mia"},
        {"Ka\nt\te\x7f", "Kate"},
        {"\xC3(bad", "\xEF\xBF\xBD(bad"},          // invalid UTF-8 replaced
        {"\"quote\\\"", "\"quote\\\""},            // the JSON writer escapes it
        {"   ", "\"quote\\\""},                     // nothing usable keeps the name
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP"},
        {"モンスターハンターモンスターハンター", "モンスターハンターモンスターハン"},
    };
    for (const Case& c : cases) {
        Show(*popup);
        // Sets the text without raising the field's change event, so the close has to read the
        // field itself.
        views.Settings->_nameText.Get()->SetTextWithoutNotify(c.Typed);
        Close();
        runtime.RunFrames(30);
        EXPECT_EQ(model->PlayerName(), c.Kept) << c.Typed;
        // "PlayerState" always reloads with the name.
        EXPECT_EQ(Reloaded()->PlayerName(), c.Kept) << c.Typed;
    }
    // Seven names are typed and the blank one changes nothing, which leaves 6; the unchanged close
    // at the start adds none.
    EXPECT_EQ(nameChanges, 6);
}

} // namespace
