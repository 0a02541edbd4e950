/*
 * Checks when the one-time offer comes up and which hat it carries. A chance arises when the
 * catalogue is loaded, when a level is loaded or when the game comes back from a pause; the offer
 * is then held back by level, cooldown, hero state, VIP state, its own switch or a lack of hats.
 * The iteration and the cooldown live in the stored preferences, so they outlast a context, and a
 * second Start() stands for a restart of the game.
 */
#include "game/monetization/offers/onetime/OneTimeOfferController.h"

#include "game/monetization/offers/onetime/OneTimeOfferModel.h"
#include "tests/game/monetization/offers/onetime/OneTimeOfferTestSupport.h"

using namespace Game;
using namespace OneTimeOfferTests;

namespace {

using OneTimeOfferControllerTest = OneTimeOfferFixture;

TEST_F(OneTimeOfferControllerTest, AsTheGameBindsItTheModuleBindsAndOffersNothing) {
    // Binds the feature class itself in place of the enabled test version, so its own answer about
    // being available decides.
    Start(false);
    EXPECT_TRUE(context->Feature->BoundTypes().empty());
    EXPECT_FALSE(context->Container().HasBinding<OneTimeOfferController>());
    EXPECT_FALSE(context->Container().HasBinding<OneTimeOfferModel>());
    EXPECT_EQ(Popup(), nullptr);
    CatalogueLoaded();
    LoadLevel(5);
    EXPECT_TRUE(popups->IsEmpty());
    // No stored iteration means that no offer was even counted, not just that none is visible.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(OneTimeOfferModel::IterationKey));
}

TEST_F(OneTimeOfferControllerTest, SwitchedOnItBindsItsPartsAndBuildsItsViewUnderTheCanvas) {
    Start();
    EXPECT_EQ(context->Feature->BoundTypes(),
              (std::vector<std::string>{"Game.OneTimeOfferModel", "Game.OneTimeOfferSkinProvider", "Game.OneTimeOfferStateProvider",
                                        "Game.OneTimeOfferPopupView", "Game.OneTimeOfferController", "Game.OneTimeOfferPopupController"}));
    auto view = context->GetInstance<OneTimeOfferPopupView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTransform().Parent()->GetGameObject().Name(), "Canvas");
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->Type(), "OneTimeOffer");
}

TEST_F(OneTimeOfferControllerTest, ShowsAtItsLevelThenNotAgainForAnHourAlsoAcrossARestart) {
    Start();
    model->SetDebugLevel(1);
    CatalogueLoaded();
    EXPECT_FALSE(Shown()) << "below AvailableFromLevel";
    LoadLevel(2);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(OfferedIndex(), 0);
    Cancel();
    EXPECT_FALSE(Shown());
    LoadLevel(3);
    EXPECT_FALSE(Shown());
    // The clock moves only by hand: 3599 s here and 1 s after the restart add up to the cooldown
    // of 3600 s.
    Engine::WallClock::Advance(Engine::TimeSpan::FromSeconds(3599));
    LoadLevel(3);
    EXPECT_FALSE(Shown());
    // A restart one second before the hour is up: the stored cooldown still holds.
    Start();
    CatalogueLoaded();
    EXPECT_FALSE(Shown());
    Engine::WallClock::Advance(Engine::TimeSpan::FromSeconds(1));
    LoadLevel(3);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(OfferedIndex(), 1) << "the stored iteration goes on";
}

TEST_F(OneTimeOfferControllerTest, EachOfferTakesTheNextNotOwnedHatAndTheRotationWrapsRound) {
    // Without a cooldown each load may offer again, which leaves the rotation as the only thing
    // that changes.
    settings->CooldownSeconds = 0;
    model->SetDebugLevel(2);
    Start();
    CatalogueLoaded(); // the catalogue's load is the first chance
    std::vector<int> offered{OfferedIndex()};
    for (int i = 0; i < 3; ++i) {
        Cancel();
        LoadLevel(2 + i);
        offered.push_back(OfferedIndex());
    }
    // Cancelling leaves the hats not owned, so all three stay in the rotation and the fourth offer
    // comes round to index 0.
    EXPECT_EQ(offered, (std::vector<int>{0, 1, 2, 0}));
    // Counts offers and is not wrapped: four offers from a first iteration of 0 store 4.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(OneTimeOfferModel::IterationKey), 4);
}

TEST_F(OneTimeOfferControllerTest, NeverWhileTheHeroIsNotIdleAndAgainOnTheNextChance) {
    Start();
    model->SetDebugLevel(2);
    model->HeroState = HeroState::Running;
    CatalogueLoaded();
    LoadLevel(2);
    EXPECT_FALSE(Shown());
    // The refused chances started no cooldown: the clock has not moved, and the next chance shows
    // the offer.
    model->HeroState = HeroState::Idle;
    // Coming back to the game is a chance too.
    context->OnApplicationPause(true);
    context->OnApplicationPause(false);
    runtime.RunFrame();
    EXPECT_TRUE(Shown());
}

TEST_F(OneTimeOfferControllerTest, NoOfferForAVipASwitchedOffOfferOrWithNoHatLeft) {
    struct Case {
        const char* Name;
        std::function<void(OneTimeOfferControllerTest&)> Arrange;
    };
    const Case cases[] = {
        {"VIP", [](OneTimeOfferControllerTest& t) { t.SetVip(); }},
        {"switched off", [](OneTimeOfferControllerTest& t) { t.settings->IsEnabled = false; }},
        {"every hat owned",
         [](OneTimeOfferControllerTest& t) {
             for (int i = 0; i < 3; ++i) t.skins->SetSkinOwned(SkinType::Hat, SkinRarity::Common, i);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases change the model or the settings, so each one begins with new objects holding
        // the fixture's values. They must be in place before Start(), which passes them to the
        // context.
        model = std::make_shared<GameModel>();
        settings = std::make_shared<OneTimeOfferSettings>();
        settings->IsEnabled = true;
        settings->AvailableFromLevel = 2;
        settings->CooldownSeconds = 3600;
        Start();
        // Comes after Start() because the skins are created there, and before the catalogue event,
        // which is the first chance to offer.
        c.Arrange(*this);
        CatalogueLoaded();
        LoadLevel(4);
        EXPECT_FALSE(Shown());
        EXPECT_TRUE(popups->IsEmpty());
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey(OneTimeOfferModel::IterationKey));
    }
}

} // namespace
