/*
 * Builds the game's main scene in a test runtime, runs frames until GameContext has set itself up,
 * and checks what its container then holds: which types are bound, in what order, with which
 * lifetimes, and which class stands behind an interface. The fixture splits this into Build and
 * RunUntilInitialized. A test changes remote values or the app mode before Build and settings
 * between the two, because the context acts on them while it initialises. The captured log serves
 * as a second record of what the context did.
 */
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/SplineStripRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "framework/popups/PopupsController.h"
#include "game/content/main/MainScene.h"
#include "game/content/views/CameraView.h"
#include "game/run/monsters/BossView.h"
#include "game/run/monsters/MonsterMarkers.h"
#include "game/run/monsters/MonstersFactory.h"
#include "engine/spline/SplineStripRenderer.h"
#include "game/monetization/ads/EmptyInterstitialService.h"
#include "game/monetization/ads/EmptyRewardedVideoService.h"
#include "game/monetization/ads/BannersController.h"
#include "game/monetization/ads/CtaButtonController.h"
#include "game/monetization/analytics/AnalyticsController.h"
#include "game/monetization/analytics/AttributionController.h"
#include "game/monetization/analytics/CpaSolutionController.h"
#include "game/monetization/analytics/PushTokenController.h"
#include "game/monetization/ads/InterstitialService.h"
#include "game/monetization/ads/RewardedVideoService.h"
#include "game/monetization/store/IAPController.h"
#include "game/monetization/offers/limited/LimitedOfferController.h"
#include "game/monetization/offers/limited/LimitedOfferPopupController.h"
#include "game/monetization/store/IAPService.h"
#include "game/monetization/store/NoAdsButtonController.h"
#include "game/run/battle/BattleController.h"
#include "game/run/flow/GameLoopController.h"
#include "game/run/flow/GameplayRootController.h"
#include "game/run/flow/LevelStateController.h"
#include "game/run/gates/ChargeableGatesController.h"
#include "game/run/gates/ChargeableGatesRootController.h"
#include "game/run/gates/ChestGatesController.h"
#include "game/run/gates/EvoGatesController.h"
#include "game/run/gates/GunGatesController.h"
#include "game/run/gates/HealGateView.h"
#include "game/run/gates/MonsterGatesController.h"
#include "game/run/pickups/CollectableKinds.h"
#include "game/run/pickups/CollectablesController.h"
#include "game/run/pickups/CollectablesRootController.h"
#include "game/features/characters/CharactersController.h"
#include "game/features/skinshop/HeroSkinController.h"
#include "game/features/skinshop/SkinShopStateController.h"
#include "game/run/level/controllers/HealGateController.h"
#include "game/run/level/controllers/LevelController.h"
#include "game/run/level/controllers/MainArenaController.h"
#include "game/run/monsters/controllers/MonsterBadController.h"
#include "game/run/monsters/controllers/MonsterGoodController.h"
#include "game/run/monsters/controllers/MonstersBadController.h"
#include "game/run/monsters/controllers/MonstersController.h"
#include "game/run/shooting/MonsterShootingController.h"
#include "game/run/level/controllers/ObstaclesController.h"
#include "game/run/obstacles/DamageableWallView.h"
#include "game/run/obstacles/DamageableWallsController.h"
#include "game/run/obstacles/ObstacleView.h"
#include "game/shell/services/loading/AssetsLoadController.h"
#include "game/ui/hud/counters/CounterControllers.h"
#include "game/ui/healthbars/HealthBarController.h"
#include "game/ui/hud/ButtonsFeedbackController.h"
#include "game/ui/hud/ButtonsLayoutController.h"
#include "game/ui/hud/CanvasController.h"
#include "game/ui/hud/LoaderView.h"
#include "game/ui/hud/MonstersButtonController.h"
#include "game/ui/hud/RestartButtonController.h"
#include "game/ui/hud/SettingsButtonController.h"
#include "game/ui/kit/LocalizedTextViews.h"
#include "game/ui/localization/LocalizationService.h"
#include "game/ui/hud/counters/CountersLayoutController.h"
#include "game/ui/hud/counters/GemsBalanceController.h"
#include "game/ui/hud/counters/RewardsAnimationController.h"
#include "game/ui/hud/level/LevelNumberController.h"
#include "game/ui/hud/level/LevelsProgressController.h"
#include "game/ui/hud/level/MultiplierCounterController.h"
#include "game/ui/hud/level/PowerBarController.h"
#include "game/ui/hud/level/TransitionController.h"
#include "game/ui/hud/level/TutorialController.h"
#include "game/ui/popups/level/AdLoaderPopup.h"
#include "game/ui/popups/level/CustomPopupsController.h"
#include "game/ui/popups/level/FailPopup.h"
#include "game/ui/popups/level/RevivePopup.h"
#include "game/ui/popups/level/SettingsPopup.h"
#include "game/ui/popups/level/WinPopupController.h"
#include "game/ui/popups/monsters/MonsterPreviewController.h"
#include "game/ui/popups/monsters/MonsterUnlockPopupController.h"
#include "game/ui/popups/monsters/MonstersPopupController.h"
#include "game/ui/popups/monsters/MonstersUpgradePopupController.h"
#include "game/ui/sprites/LoadableSpritesController.h"
#include "game/run/hero/HeroController.h"
#include "game/run/input/TouchController.h"
#include "game/run/level/ArenaViews.h"
#include "game/run/level/RoadSegmentViews.h"
#include "game/run/scenery/CityController.h"
#include "game/run/scenery/ConfettiController.h"
#include "game/run/scenery/EnvironmentController.h"
#include "game/run/finish/FinishTrackController.h"
#include "game/run/sun/SlowMoController.h"
#include "game/run/sun/SunController.h"
#include "game/ui/sound/SoundController.h"
#include "game/run/camera/CameraController.h"
#include "game/run/feedback/EarthquakeController.h"
#include "game/run/feedback/FeedbackController.h"
#include "game/shell/context/GameContext.h"
#include "game/run/bonus/ChestController.h"
#include "game/run/bonus/OrbsController.h"
#include "game/run/boss/BossController.h"
#include "game/run/gym/ArenasRootController.h"
#include "game/run/gym/CharactersYPositionController.h"
#include "game/run/gym/GymMonstersController.h"
#include "game/run/throwing/ThrowingController.h"
#include "game/run/walls/WallsController.h"
#include "game/shell/services/economy/RewardsService.h"
#include "game/shell/services/levels/AdvancedLevelsService.h"
#include "game/features/characters/CharactersController.h"
#include "game/features/skinshop/SkinShopStateController.h"
#include "game/run/hero/HeroController.h"
#include "game/run/input/TouchController.h"
#include "game/shell/services/levels/DefaultLevelsService.h"
#include "game/shell/services/monsters/MonstersService.h"
#include "game/shell/services/purchases/EmptyIAPService.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/SettingsContainer.h"
#include "game/shell/settings/features/BonusPopupSettings.h"
#include "game/shell/settings/features/CharactersSettings.h"
#include "game/shell/settings/features/ChestRoomSettings.h"
#include "game/shell/settings/features/TournamentSettings.h"
#include "game/shell/settings/features/WordsSettings.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GameModel.h"
#include "game/shell/state/MonstersStateModel.h"
#include "game/shell/utils/BaseFeatureService.h"
#include "game/shell/utils/CanvasUtil.h"
#include "game/shell/data/PopupType.h"
#include "game/ui/prompts/BonusPopup.h"
#include "game/ui/prompts/BonusPopupTriggerController.h"
#include "game/ui/prompts/NoInternetPopup.h"
#include "game/ui/prompts/NoInternetController.h"
#include "game/ui/prompts/RateUsControllers.h"
#include "game/ui/vibration/AndroidVibrationManager.h"
#include "platform/publisher/remoteconfig/RemoteConfigOverrides.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace Game;

namespace {

// Each test gets its own runtime, log capture and data directory. The usual course is
// SetRemoteValue or a mode change if needed, then Build, then edits through SettingsOf, then
// RunUntilInitialized. An edit made after the last step comes too late for the bindings, which are
// made while the context initialises.
class GameContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::ResetForTests();
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name keeps tests apart and the process id keeps parallel runs apart, so two
        // processes running the same test do not delete each other's files. A parameterised test's
        // name holds a slash, such as ReleaseCooldownFollowsTheABVariable/0, which makes this a
        // nested path; create_directories is therefore needed, as it also makes the parent.
        dataDir = std::filesystem::temp_directory_path() /
                  ("critterhold_context_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        // An earlier process with the same id may have ended before its TearDown, so leftovers are
        // removed first; saved progress found here would change what a test sees as a new game.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        // Preferences are pointed at the empty directory before a test can build the scene, so the
        // game starts without saved values.
        Engine::PlayerPrefs::SetDataDirectory(dataDir);
    }
    void TearDown() override {
        // The runtime and the log capture still exist here, as members are destroyed after
        // TearDown. The directory is removed after the reset, so a file written during the reset
        // goes with it.
        App::ResetForTests();
        std::filesystem::remove_all(dataDir);
    }
    // The remote value the simulated remote configuration receives.
    void SetRemoteValue(const std::string& key, int value) {
        // The file holds one JSON object with one number, for example {"TournamentNoCooldown": 3}.
        // Opening the stream truncates the file, so a second call replaces the first value instead
        // of adding to it. The temporary stream closes at the end of the statement, so the file is
        // complete on return. Call this before the context runs, as the tests do before Build. The
        // key is written as it is, without escaping.
        std::ofstream(dataDir / Zentrio::RemoteConfigOverrides::FileName) << "{\"" << key << "\": " << value << "}";
    }

    // The game scene as the game builds it; the settings loaded now, so a test may change them.
    GameContext& Build() {
        MainScene::Build(Engine::SceneManager::GetActiveScene());
        Engine::GameObject* root = Engine::GameObject::Find(MainScene::ContextName);
        // Loading here fills the container before the first frame. SettingsOf can then hand out
        // the objects for a test to alter, and the context works with those same objects when it
        // initialises. No frame is run, so the context is returned before it has initialised.
        root->GetComponent<SettingsContainer>()->Load();
        return *root->GetComponent<GameContext>();
    }
    template <class T>
    std::shared_ptr<T> SettingsOf(GameContext& context) {
        // This is the container's own object and not a copy: the advanced loop test writes through
        // it and the context acts on the write, and the switches test reads through the same
        // pointer what the context wrote.
        return context.GetGameObject().GetComponent<SettingsContainer>()->Get<T>();
    }
    // Runs one frame at a time and stops as soon as the context is ready. The limit turns a
    // routine that does not end into a failed check instead of a hang, and a context that is
    // already initialised costs no frame. A failed ASSERT returns from this helper only, so the
    // calling test still goes on to its next line.
    void RunUntilInitialized(GameContext& context, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !context.IsInitialized(); ++i) runtime.RunFrame();
        ASSERT_TRUE(context.IsInitialized());
    }

    std::filesystem::path dataDir;
    // The runtime is constructed before SetUp and destroyed after TearDown, so it exists around
    // both resets of App. The log capture, declared last, is destroyed first.
    Engine::Runtime runtime;
    Engine::LogCapture log;
};

} // namespace

// Pins the exact order of the bindings: the settings types come first, in the order the container
// lists them, followed by 195 rows. The run is outside the editor and in the default mode, so the
// mouse and keyboard rows of the editor are absent here and the banners row is present.
TEST_F(GameContextTest, BindsInTheOrderOfTheTableAfterTheSettings) {
    GameContext& context = Build();
    const size_t settingsCount = context.GetGameObject().GetComponent<SettingsContainer>()->Settings().size();
    runtime.RunFrame();
    EXPECT_FALSE(context.IsInitialized()); // held back by the loading routine
    RunUntilInitialized(context);

    const std::vector<std::string>& order = context.BindingOrder();
    ASSERT_GT(settingsCount, 10u);
    // This must stop the test on a mismatch, because the loop below indexes the order and the
    // table is cut from it by iterator arithmetic, and both need that many entries. With 12
    // settings, for instance, the order would hold 207 names and the table would start at index
    // 12.
    ASSERT_EQ(order.size(), settingsCount + 195);
    const auto& settings = context.GetGameObject().GetComponent<SettingsContainer>()->Settings();
    for (size_t i = 0; i < settingsCount; ++i) EXPECT_EQ(order[i], settings[i].GetType()->FullName()) << i;
    const std::vector<std::string> table(order.begin() + static_cast<std::ptrdiff_t>(settingsCount), order.end());
    // The comparison is exact, so adding, dropping or moving one binding fails here. A new row
    // also raises the 195 above. If it belongs to the canvas part it raises the 47 below, and if
    // it is a controller it needs its place in the expected list of
    // ResolvesTheSharedModelTheStoreAndTheServices. A row names the type that is bound, so a
    // service can stand under its interface, such as Game.ILevelsService. Rows for vectors ask the
    // type for its name, so that a template's name is not spelled out by hand.
    EXPECT_EQ(table, (std::vector<std::string>{
                         "Game.IABTestService", "Engine.Camera", "Corvane.Essence.IEventDispatcher", "Game.GameModel",
                         "Game.MonstersStateModel", "Game.PlayerStateData", "Game.IIAPService", "Game.ILevelsService",
                         "Game.CanvasUtil", "Game.MonstersFactory", "Game.MonstersService", "Game.MultiplierService",
                         "Game.ObjectsFactory", "Game.RoadService", "Game.SoundService",
                         "Game.TouchUtil", "Game.IRewardsService", "Game.UpgradesService", "Game.BallsCounterView",
                         "Game.CountersLayoutView", "Game.EnergyCounterView", "Game.FocusedTutorialView", "Game.GemsAnchorView",
                         "Game.GemsBalanceView", "Game.GemsCounterView", "Game.KeysCounterView", "Game.LevelNumberView",
                         "Game.LevelsProgressView", "Game.LoaderView", "Game.MonsterPreviewView", "Game.MonstersButtonView", "Game.NoAdsButtonView",
                         "Game.MultiplierCounterView", "Game.PowerBarView", "Game.RestartButtonView",
                         "Game.RewardsAnimationView", "Game.SettingsButtonView", "Game.TransitionView", "Game.TutorialView",
                         Engine::TypeOf<std::vector<ButtonsLayoutView*>>().FullName(),
                         Engine::TypeOf<std::vector<SimpleButton*>>().FullName(), "Game.BallsCounterController",
                         "Game.ButtonsFeedbackController", "Game.ButtonsLayoutController", "Game.CanvasController",
                         "Game.CountersLayoutController", "Game.EnergyCounterController", "Game.GemsBalanceController",
                         "Game.GemsCounterController", "Game.HealthBarController", "Game.KeysCounterController",
                         "Game.LevelNumberController", "Game.LevelsProgressController", "Game.LoadableSpritesController",
                         "Game.MonstersButtonController", "Game.MonsterPreviewController",
                         "Game.MultiplierCounterController", "Game.NoAdsButtonController", "Game.PowerBarController",
                         "Game.RestartButtonController", "Game.RewardsAnimationController", "Game.SettingsButtonController",
                         "Game.TransitionController", "Game.TutorialController",
                         "Game.LoadableSpriteViewsList",
                         "Game.BossView", "Game.CameraView", "Game.CanvasView", "Game.ChestView", "Game.ConfettiView", "Engine.CameraBrain",
                         "Engine.ImpulseSource", "Game.CityView",
                         "Game.FinishTrackView", "Game.HeroView", "Game.LevelView", "Game.MainArenaView",
                         Engine::TypeOf<Engine::SplineStripRenderer>().FullName(), "Game.RoadStartSegmentView",
                         "Game.SunView", "Game.WallsView", "Game.MonstersBadView", "Game.SkinPlaceholderView", "Game.LetterPlaceholderView",
                         Engine::TypeOf<std::vector<BallView*>>().FullName(),
                         Engine::TypeOf<std::vector<ChestGateView*>>().FullName(),
                         Engine::TypeOf<std::vector<GunGateView*>>().FullName(),
                         Engine::TypeOf<std::vector<DowngraderView*>>().FullName(),
                         Engine::TypeOf<std::vector<EnergyView*>>().FullName(),
                         Engine::TypeOf<std::vector<EvoGateView*>>().FullName(),
                         Engine::TypeOf<std::vector<HealGateView*>>().FullName(),
                         Engine::TypeOf<std::vector<MonsterGateView*>>().FullName(),
                         Engine::TypeOf<std::vector<MiddleArenaView*>>().FullName(),
                         Engine::TypeOf<std::vector<GemView*>>().FullName(),
                         Engine::TypeOf<std::vector<KeyView*>>().FullName(),
                         Engine::TypeOf<std::vector<ObstacleView*>>().FullName(),
                         Engine::TypeOf<std::vector<UpgraderView*>>().FullName(),
                         Engine::TypeOf<std::vector<HealSphereView*>>().FullName(),
                         Engine::TypeOf<std::vector<InfiniteRoadSegmentView*>>().FullName(),
                         Engine::TypeOf<std::vector<DamageableWallView*>>().FullName(),
                         "Game.ArenasRootController", "Game.BattleController", "Game.BossController",
                         "Game.CollectablesRootController", "Game.CollectablesController",
                         "Game.CharactersYPositionController",
                         "Game.ChargeableGatesRootController", "Game.ChargeableGatesController", "Game.ChestController",
                         "Game.ChestGatesController", "Game.GunGatesController",
                         "Game.Controllers.Gameplay.CameraController", "Game.ConfettiController", "Game.CityController",
                         "Game.CustomPopupsController", "Game.Controllers.Gameplay.EarthquakeController", "Game.EnvironmentController",
                         "Game.EvoGatesController", "Game.Controllers.Gameplay.FeedbackController", "Game.FinishTrackController", "Game.GameLoopController",
                         "Game.GameplayRootController", "Game.GymMonstersController", "Game.HealGateController", "Game.HeroController",
                         "Game.LevelController", "Game.LevelStateController", "Game.MainArenaController",
                         "Game.MonstersController", "Game.MonsterBadController", "Game.MonsterGoodController",
                         "Game.MonstersBadController", "Game.MonsterGatesController", "Game.ObstaclesController", "Game.OrbsController", "Game.SlowMoController",
                         "Game.SoundController", "Game.SunController", "Game.TouchController",
                         "Game.ThrowingController", "Game.MonsterShootingController", "Game.WallsController",
                         "Game.DamageableWallsController", "Corvane.Popups.PopupsControllerData",
                         "Corvane.Popups.IPopupsManager", "Game.AdLoaderPopupView", "Game.FailPopupView",
                         "Game.MonsterUnlockPopupView", "Game.MonstersPopupView", "Game.MonstersUpgradePopupView", "Game.RevivePopupView", "Game.SettingsPopupView",
                         "Game.WinPopupView", "Game.StandInPopupAnswers", "Game.AdLoaderPopupController",
                         "Game.FailPopupController", "Game.MonstersPopupController", "Game.MonstersUpgradePopupController", "Game.MonsterUnlockPopupController",
                         "Game.RevivePopupController", "Game.SettingsPopupController", "Game.WinPopupController",
                         Engine::TypeOf<FeatureServicesList>().FullName(),
                         "Game.CharactersModel", "Game.CharactersController", "Game.ICharacterSkinProvider",
                         "Game.ILoaderView",
                         "Game.LocalizationService", Engine::TypeOf<std::vector<LocalizedTextView*>>().FullName(),
                         Engine::TypeOf<std::vector<LocalizedButtonView*>>().FullName(),
                         Engine::TypeOf<std::vector<LegacyLocalizedTextView*>>().FullName(), "Game.IAssetsLoader",
                         "Game.IRewardedVideoService", "Game.IInterstitialService", "Game.AnalyticsController",
                         "Game.AttributionController", "Game.BannersController",
                         "Game.IAPController", "Game.CtaButtonController", "Game.PushTokenController",
                         "Game.CpaSolutionController", "Game.LimitedOfferService", "Game.INoAdsOffer",
                         "Game.LimitedOfferSkinProvider", "Game.LimitedOfferMonsterProvider", "Game.LimitedOfferPopupView",
                         "Game.LimitedOfferController", "Game.LimitedOfferPopupController",
                         "Game.RateUsAndroidController", "Game.SkinShopModel",
                         "Game.SkinShopService", "Game.ISkinShopEconomyService", "Game.HeroSkinController",
                         "Game.SkinShopStateController",
                         "Game.IVibrationManager"}));
    EXPECT_EQ(Engine::Time::TargetFrameRate(), GameContext::TargetFrameRate);
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[GameContext] Initialized with"));
    // The canvas rows are logged on their own, in the same order.
    const std::vector<std::string> canvas = context.CanvasBindings();
    // The 47 rows are those from Game.BallsCounterView to Game.LoadableSpriteViewsList in the
    // table: 21 views, two vectors, 23 controllers and the final list. An ASSERT is used because
    // front and back of an empty vector are undefined.
    ASSERT_EQ(canvas.size(), 47u);
    EXPECT_EQ(canvas.front(), "Game.BallsCounterView");
    EXPECT_EQ(canvas.back(), "Game.LoadableSpriteViewsList");
    std::string line = "[GameContext] Canvas bindings:";
    // Each name brings its own leading space, so the text starts with "[GameContext] Canvas
    // bindings: Game.BallsCounterView" and has no space at the end.
    for (const std::string& type : canvas) line += " " + type;
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, line));
}

// The factory exposes two layers, and they hang in the scene in different ways. The bad layer is
// the transform of the bound MonstersBadView itself, while the good layer is a transform whose
// parent is the LevelView, so moving the level view carries the good layer along.
TEST_F(GameContextTest, TheMonstersFactoryPutsTheSquadUnderTheLevelView) {
    GameContext& context = Build();
    RunUntilInitialized(context);
    auto factory = context.GetInstance<MonstersFactory>();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory, context.GetInstance<MonstersFactory>());
    auto bad = context.GetInstance<MonstersBadView>();
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(factory->BadLayer(), &bad->GetTransform());
    EXPECT_EQ(factory->GoodLayer()->Parent(), &context.GetInstance<LevelView>()->GetTransform());
    // The boss rig is bound, and stays hidden.
    auto boss = context.GetInstance<BossView>();
    ASSERT_NE(boss, nullptr);
    // Being bound does not depend on being active: the view is resolved although its object is
    // switched off.
    EXPECT_FALSE(boss->GetGameObject().ActiveSelf());
}

// Checks three things: that bindings meant to share an object do so, that an interface is backed
// by the expected class, and that each controller binding has the right lifetime flags. A
// dynamic_cast that gives null means that nothing was resolved or that another class was bound, so
// one check covers both cases.
TEST_F(GameContextTest, ResolvesTheSharedModelTheStoreAndTheServices) {
    GameContext& context = Build();
    RunUntilInitialized(context);
    // The model is bound under its own type and again as PlayerStateData. Comparing addresses
    // after the cast shows that both requests reach one object, so a change made through one is
    // seen through the other.
    EXPECT_EQ(context.GetInstance<PlayerStateData>().get(), static_cast<PlayerStateData*>(context.GetInstance<GameModel>().get()));
    // "Main" has its store component.
    EXPECT_NE(dynamic_cast<IAPService*>(context.GetInstance<IIAPService>().get()), nullptr);
    // The levels setting is left as it was loaded, which gives the default service; the advanced
    // loop test covers the other choice.
    EXPECT_NE(dynamic_cast<DefaultLevelsService*>(context.GetInstance<ILevelsService>().get()), nullptr);
    EXPECT_NE(dynamic_cast<RewardsService*>(context.GetInstance<IRewardsService>().get()), nullptr);
    EXPECT_EQ(context.GetInstance<RoadService>(), context.GetInstance<RoadService>());
    EXPECT_NE(context.GetInstance<CanvasUtil>(), nullptr);
    // The monsters service over the authored collection and the shared progress table.
    auto monsters = context.GetInstance<MonstersService>();
    EXPECT_EQ(monsters, context.GetInstance<MonstersService>());
    // The queue reaches the service unchanged from the settings, and the state model holds as many
    // progress entries as the queue has monsters. The monster at index 0 is owned although nothing
    // has been saved, as the data directory starts empty.
    EXPECT_EQ(monsters->GetUnlockQueue(), SettingsOf<MonstersServiceSettings>(context)->UnlockQueue);
    EXPECT_EQ(context.GetInstance<MonstersStateModel>()->ProgressData().size(), monsters->GetUnlockQueue().size());
    EXPECT_TRUE(monsters->IsMonsterOwned(monsters->GetMonsterByIndex(0)));
    CameraView* view = context.GetGameObject().GetComponentInChildren<CameraView>();
    // The bound camera is the one the camera view holds, not just some camera in the scene.
    // Without an active view the initialisation stops, as a later test shows.
    EXPECT_EQ(context.GetInstance<Engine::Camera>().get(), view->Camera());
    // The context itself is the event dispatcher. The cast turns its address into that of the
    // interface part, which is what the container hands out.
    EXPECT_EQ(context.GetInstance<Corvane::Essence::IEventDispatcher>().get(),
              static_cast<Corvane::Essence::IEventDispatcher*>(&context));
    // The controllers bound so far, in table order: created by the root at start-up and held by it
    // alone, but for the popups manager and the asset loader, which it shares with the controllers
    // that use them; the popups are created by the manager.
    const auto controllers = context.Container().GetBindingsOfBase<Corvane::Essence::Controller>();
    // This is the table of the first test with the rows that are not controllers left out,
    // compared by implementation type instead of by bound name. Two entries therefore look
    // different there: PopupsController is bound as Corvane.Popups.IPopupsManager and
    // AssetsLoadController as Game.IAssetsLoader. A new controller goes where its row stands in
    // that table, and the conditions in the loop below may have to name it.
    const std::vector<const Engine::Type*> expected{&Engine::TypeOf<BallsCounterController>(),
                                                    &Engine::TypeOf<ButtonsFeedbackController>(),
                                                    &Engine::TypeOf<ButtonsLayoutController>(),
                                                    &Engine::TypeOf<CanvasController>(),
                                                    &Engine::TypeOf<CountersLayoutController>(),
                                                    &Engine::TypeOf<EnergyCounterController>(),
                                                    &Engine::TypeOf<GemsBalanceController>(),
                                                    &Engine::TypeOf<GemsCounterController>(),
                                                    &Engine::TypeOf<HealthBarController>(),
                                                    &Engine::TypeOf<KeysCounterController>(),
                                                    &Engine::TypeOf<LevelNumberController>(),
                                                    &Engine::TypeOf<LevelsProgressController>(),
                                                    &Engine::TypeOf<LoadableSpritesController>(),
                                                    &Engine::TypeOf<MonstersButtonController>(),
                                                    &Engine::TypeOf<MonsterPreviewController>(),
                                                    &Engine::TypeOf<MultiplierCounterController>(),
                                                    &Engine::TypeOf<NoAdsButtonController>(),
                                                    &Engine::TypeOf<PowerBarController>(),
                                                    &Engine::TypeOf<RestartButtonController>(),
                                                    &Engine::TypeOf<RewardsAnimationController>(),
                                                    &Engine::TypeOf<SettingsButtonController>(),
                                                    &Engine::TypeOf<TransitionController>(),
                                                    &Engine::TypeOf<TutorialController>(),
                                                    &Engine::TypeOf<ArenasRootController>(),
                                                    &Engine::TypeOf<BattleController>(),
                                                    &Engine::TypeOf<BossController>(),
                                                    &Engine::TypeOf<CollectablesRootController>(),
                                                    &Engine::TypeOf<CollectablesController>(),
                                                    &Engine::TypeOf<CharactersYPositionController>(),
                                                    &Engine::TypeOf<ChargeableGatesRootController>(),
                                                    &Engine::TypeOf<ChargeableGatesController>(),
                                                    &Engine::TypeOf<ChestController>(),
                                                    &Engine::TypeOf<ChestGatesController>(),
                                                    &Engine::TypeOf<GunGatesController>(),
                                                    &Engine::TypeOf<Controllers::Gameplay::CameraController>(),
                                                    &Engine::TypeOf<ConfettiController>(),
                                                    &Engine::TypeOf<CityController>(),
                                                    &Engine::TypeOf<CustomPopupsController>(),
                                                    &Engine::TypeOf<Controllers::Gameplay::EarthquakeController>(),
                                                    &Engine::TypeOf<EnvironmentController>(),
                                                    &Engine::TypeOf<EvoGatesController>(),
                                                    &Engine::TypeOf<Controllers::Gameplay::FeedbackController>(),
                                                    &Engine::TypeOf<FinishTrackController>(),
                                                    &Engine::TypeOf<GameLoopController>(),
                                                    &Engine::TypeOf<GameplayRootController>(),
                                                    &Engine::TypeOf<GymMonstersController>(),
                                                    &Engine::TypeOf<HealGateController>(),
                                                    &Engine::TypeOf<HeroController>(),
                                                    &Engine::TypeOf<LevelController>(),
                                                    &Engine::TypeOf<LevelStateController>(),
                                                    &Engine::TypeOf<MainArenaController>(),
                                                    &Engine::TypeOf<MonstersController>(),
                                                    &Engine::TypeOf<MonsterBadController>(),
                                                    &Engine::TypeOf<MonsterGoodController>(),
                                                    &Engine::TypeOf<MonstersBadController>(),
                                                    &Engine::TypeOf<MonsterGatesController>(),
                                                    &Engine::TypeOf<ObstaclesController>(),
                                                    &Engine::TypeOf<OrbsController>(),
                                                    &Engine::TypeOf<SlowMoController>(),
                                                    &Engine::TypeOf<SoundController>(),
                                                    &Engine::TypeOf<SunController>(),
                                                    &Engine::TypeOf<TouchController>(),
                                                    &Engine::TypeOf<ThrowingController>(),
                                                    &Engine::TypeOf<MonsterShootingController>(),
                                                    &Engine::TypeOf<WallsController>(),
                                                    &Engine::TypeOf<DamageableWallsController>(),
                                                    &Engine::TypeOf<Corvane::Popups::PopupsController>(),
                                                    &Engine::TypeOf<AdLoaderPopupController>(),
                                                    &Engine::TypeOf<FailPopupController>(),
                                                    &Engine::TypeOf<MonstersPopupController>(),
                                                    &Engine::TypeOf<MonstersUpgradePopupController>(),
                                                    &Engine::TypeOf<MonsterUnlockPopupController>(),
                                                    &Engine::TypeOf<RevivePopupController>(),
                                                    &Engine::TypeOf<SettingsPopupController>(),
                                                    &Engine::TypeOf<WinPopupController>(),
                                                    &Engine::TypeOf<CharactersController>(),
                                                    &Engine::TypeOf<AssetsLoadController>(),
                                                    &Engine::TypeOf<AnalyticsController>(),
                                                    &Engine::TypeOf<AttributionController>(),
                                                    &Engine::TypeOf<BannersController>(),
                                                    &Engine::TypeOf<IAPController>(),
                                                    &Engine::TypeOf<CtaButtonController>(),
                                                    &Engine::TypeOf<PushTokenController>(),
                                                    &Engine::TypeOf<CpaSolutionController>(),
                                                    &Engine::TypeOf<LimitedOfferController>(),
                                                    &Engine::TypeOf<LimitedOfferPopupController>(),
                                                    &Engine::TypeOf<RateUsAndroidController>(),
                                                    &Engine::TypeOf<HeroSkinController>(),
                                                    &Engine::TypeOf<SkinShopStateController>()};
    // The loop reads controllers by the length of expected, so a shorter result must end the test
    // here.
    ASSERT_EQ(controllers.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Four conditions on the type decide three flags. FinishTrackController counts with the
        // popups and is expected to be a unique singleton that is not lazy. PopupsController is
        // shared, so it is a singleton but not unique. HealthBarController is multiple, so it is
        // neither. A controller that meets none of the four conditions is expected to be lazy,
        // unique and a singleton.
        const Engine::Type* type = expected[i];
        // Popups and the level-type controllers are made on request by their holders.
        const bool isPopup = type->IsSubclassOf(Engine::TypeOf<Corvane::Popups::AbstractPopupController>()) ||
                             type == &Engine::TypeOf<FinishTrackController>();
        const bool isShared = type == &Engine::TypeOf<Corvane::Popups::PopupsController>() ||
                              type == &Engine::TypeOf<AssetsLoadController>();
        EXPECT_EQ(&controllers[i]->ImplementationType(), type) << i;
        // The level-type controllers and the boss are made on request, by their holder or by nobody.
        const bool isOnRequest = type == &Engine::TypeOf<ArenasRootController>() || type == &Engine::TypeOf<BattleController>() || type == &Engine::TypeOf<BossController>() ||
                                 type == &Engine::TypeOf<CharactersYPositionController>() ||
                                 type == &Engine::TypeOf<ChestController>() || type == &Engine::TypeOf<GymMonstersController>() ||
                                 type == &Engine::TypeOf<WallsController>();
        // Mind the direction of this flag: the controllers made on request are the ones expected
        // not to be lazy. BattleController, for example, gives false here.
        EXPECT_EQ(controllers[i]->IsLazy(), !isPopup && !isOnRequest) << i;
        // A multiple binding makes a new controller for each request: no holder to be unique to.
        const bool isMultiple = type == &Engine::TypeOf<CollectablesController>() ||
                                type == &Engine::TypeOf<ChargeableGatesController>() ||
                                type == &Engine::TypeOf<MonsterBadController>() ||
                                type == &Engine::TypeOf<MonsterGoodController>() ||
                                type == &Engine::TypeOf<HealthBarController>() ||
                                type == &Engine::TypeOf<CtaButtonController>();
        // Being unique and being a singleton are separate: a shared controller is one object with
        // several holders, while a multiple one is a new object for each request.
        EXPECT_EQ(controllers[i]->IsUnique(), !isShared && !isMultiple) << i;
        EXPECT_EQ(controllers[i]->IsSingleton(), !isMultiple) << i;
    }
    // The desktop build is an Android build: the device's manager over the recording vibrator.
    EXPECT_NE(dynamic_cast<AndroidVibrationManager*>(context.GetInstance<IVibrationManager>().get()), nullptr);
    // The root's popups manager is the one the game loop shows its popups through.
    auto popups = context.GetInstance<Corvane::Popups::IPopupsManager>();
    // The null check has to come first. A child that is not a popups manager casts to null, and
    // null would equal a missing manager, so the search below would report a match for it.
    ASSERT_NE(popups, nullptr);
    bool isRootChild = false;
    // The result is gathered with |=, so a later child cannot turn a match back to false. The
    // pointers are compared after the cast to the interface, since the address of that part of an
    // object may differ from the address of the child itself.
    for (const auto& child : context.RootController().Children()) isRootChild |= dynamic_cast<Corvane::Popups::IPopupsManager*>(child.get()) == popups.get();
    EXPECT_TRUE(isRootChild);
    // Outside the editor the game runs as Production: the services over the mediation, as on a device.
    EXPECT_NE(dynamic_cast<RewardedVideoService*>(context.GetInstance<IRewardedVideoService>().get()), nullptr);
    EXPECT_NE(dynamic_cast<InterstitialService*>(context.GetInstance<IInterstitialService>().get()), nullptr);
}

// Reaches the texts and the asset loader through the container like the other services. The text
// comes from the content directory set in SetUp, so a changed wording in the shipped table can
// fail this test without a change in code.
TEST_F(GameContextTest, TheInfrastructureModuleBindsTheTextsOfTheShippedTable) {
    GameContext& context = Build();
    RunUntilInitialized(context);
    // One service, made on the first request, reading content/Localization.csv.
    auto localization = context.GetInstance<LocalizationService>();
    ASSERT_NE(localization, nullptr);
    EXPECT_EQ(localization, context.GetInstance<LocalizationService>());
    // The number is put into the text stored for the key, so LevelFormat with 3 gives "Level 3".
    EXPECT_EQ(localization->Format("LevelFormat", 3), "Level 3");
    // A non-null pointer means that the list itself is bound. These checks say nothing of how many
    // views it holds, and an empty list would pass.
    EXPECT_NE(context.GetInstance<std::vector<LocalizedTextView*>>(), nullptr);
    EXPECT_NE(context.GetInstance<std::vector<LocalizedButtonView*>>(), nullptr);
    EXPECT_NE(context.GetInstance<std::vector<LegacyLocalizedTextView*>>(), nullptr);
    EXPECT_NE(context.GetInstance<IAssetsLoader>(), nullptr);
    // The asset loader's overlay is the HUD's loader view.
    EXPECT_EQ(context.GetInstance<ILoaderView>().get(), static_cast<ILoaderView*>(context.GetInstance<LoaderView>().get()));
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "Localization"));
}

// Two popups are out of use for different reasons: the bonus one has its setting switched off, the
// no-internet one is left unbound. For both, the popup data has no entry and the matching
// controller has no binding, while the view still sits in the scene.
TEST_F(GameContextTest, TheBonusPopupIsSwitchedOffTheNoInternetPopupUnboundAndTheirViewsWaitInTheScene) {
    GameContext& context = Build();
    RunUntilInitialized(context);
    EXPECT_FALSE(SettingsOf<BonusPopupSettings>(context)->IsAvailable);
    const auto popups = context.GetInstance<Corvane::Popups::PopupsControllerData>();
    EXPECT_EQ(popups->Find(PopupType::Bonus), nullptr);
    EXPECT_EQ(popups->Find(PopupType::NoInternet), nullptr);
    EXPECT_FALSE(context.Container().HasBinding<BonusPopupTriggerController>());
    EXPECT_FALSE(context.Container().HasBinding<NoInternetController>());
    // The content is there for the modules, inactive.
    const Engine::Component* views[] = {context.GetGameObject().GetComponentInChildren<BonusPopupView>(true),
                                        context.GetGameObject().GetComponentInChildren<NoInternetPopupView>(true)};
    // The searches above pass true so that inactive objects are included. A view that was not
    // found is null here, so the ASSERT has to come before its object is read.
    for (const Engine::Component* view : views) {
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    }
    // Rate-us runs from the start.
    bool rateUs = false;
    // This asks for more than a binding: the controller must already exist as a child of the root
    // controller. One cast that is not null is enough for a match.
    for (const auto& child : context.RootController().Children()) rateUs |= dynamic_cast<RateUsAndroidController*>(child.get()) != nullptr;
    EXPECT_TRUE(rateUs);
}

TEST_F(GameContextTest, AdvancedLoopSettingChoosesTheAdvancedService) {
    GameContext& context = Build();
    // The flag is set after Build, because the settings are loaded there, and before frames are
    // run, because the context picks the class behind ILevelsService while it initialises.
    SettingsOf<LevelsSettings>(context)->IsAdvancedLevelsLoop = true;
    RunUntilInitialized(context);
    EXPECT_NE(dynamic_cast<AdvancedLevelsService*>(context.GetInstance<ILevelsService>().get()), nullptr);
}

// WithParamInterface adds only the parameter access to the existing fixture. TestWithParam would
// bring in ::testing::Test a second time, next to the one GameContextTest already derives from.
class GameContextSwitchesTest : public GameContextTest, public ::testing::WithParamInterface<int> {};

// Runs the whole initialisation once for each value of the remote variable. The switches other
// than the cooldown do not depend on the variable and must come out the same in each run.
TEST_P(GameContextSwitchesTest, ReleaseCooldownFollowsTheABVariable) {
    SetRemoteValue("TournamentNoCooldown", GetParam());
    GameContext& context = Build();
    auto tournament = SettingsOf<TournamentSettings>(context);
    // The six settings assigned from here on get the opposite of the value expected after the run.
    // A switch that the context failed to write would keep the wrong value and fail its check,
    // whatever the authored settings say.
    tournament->IsEnabled = true;
    tournament->IsDebugMode = true;
    SettingsOf<WordsSettings>(context)->IsEnabled = false;
    SettingsOf<BonusPopupSettings>(context)->IsAvailable = true;
    SettingsOf<ChestRoomSettings>(context)->IsInterstitialEnabled = false;
    SettingsOf<CharactersSettings>(context)->IsSuperHeroesEnabled = true;
    RunUntilInitialized(context);

    // A value above zero turns the cooldown off: 0 gives false, while 1 and 3 give true.
    const bool noCooldown = GetParam() > 0;
    // The mode is left untouched, so this is the path that waits for the A/B variables; a
    // development build skips that wait and disables the cooldown without them.
    EXPECT_FALSE(App::IsDevVersion());
    EXPECT_FALSE(tournament->IsEnabled);
    EXPECT_FALSE(tournament->IsDebugMode);
    EXPECT_EQ(tournament->IsCooldownDisabled, noCooldown);
    EXPECT_TRUE(SettingsOf<WordsSettings>(context)->IsEnabled);
    EXPECT_FALSE(SettingsOf<BonusPopupSettings>(context)->IsAvailable);
    EXPECT_TRUE(SettingsOf<ChestRoomSettings>(context)->IsInterstitialEnabled);
    EXPECT_FALSE(SettingsOf<CharactersSettings>(context)->IsSuperHeroesEnabled);
    const std::string cooldown = noCooldown ? "true" : "false";
    // The comparison includes the order of the entries. The cooldown entry is fifth, apart from
    // the other two tournament switches, between the characters one and the chest room one. With a
    // value of 3 it reads TournamentSettings.IsCooldownDisabled=true, with 0 it ends in false. A
    // new switch has to be added here at its own place.
    EXPECT_EQ(context.WrittenSwitches(),
              (std::vector<std::string>{"TournamentSettings.IsEnabled=false", "TournamentSettings.IsDebugMode=false",
                                        "WordsSettings.IsEnabled=true", "CharactersSettings.IsSuperHeroesEnabled=false",
                                        "TournamentSettings.IsCooldownDisabled=" + cooldown,
                                        "ChestRoomSettings.IsInterstitialEnabled=true", "BonusPopupSettings.IsAvailable=false"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[GameContext] Feature switches: TournamentSettings.IsEnabled=false"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "A/B variables loaded."));
}

// The 3 is there besides the 1 to show that the rule is above zero and not equal to one. The runs
// are named by position and not by value, so the one for 3 ends in /2.
INSTANTIATE_TEST_SUITE_P(TournamentNoCooldown, GameContextSwitchesTest, ::testing::Values(0, 1, 3));

TEST_F(GameContextTest, DevelopmentBuildsSkipTheABWaitAndDisableTheCooldown) {
    App::SetMode(App::Mode::Development);
    // The remote value asks for the cooldown to stay, so the true expected below shows that the
    // development mode decides and the variable is not consulted.
    SetRemoteValue("TournamentNoCooldown", 0);
    GameContext& context = Build();
    runtime.RunFrame(); // the first frame starts the routine, which goes straight through
    EXPECT_TRUE(context.IsInitialized());
    EXPECT_TRUE(SettingsOf<TournamentSettings>(context)->IsCooldownDisabled);
    // The absent message shows that the wait was left out, not merely short.
    EXPECT_FALSE(log.Contains("A/B variables"));
}

// Covers the failure path: the context logs the missing camera view and stays uninitialised. The
// view is switched off and not removed, so the test also shows that an inactive view does not
// count.
TEST_F(GameContextTest, WithoutAnActiveCameraViewTheInitialisationStops) {
    GameContext& context = Build();
    context.GetGameObject().GetComponentInChildren<CameraView>()->GetGameObject().SetActive(false);
    // Plain frames are run here because RunUntilInitialized would assert the opposite. The fixed
    // number only has to be enough to reach the error, which the log check confirms.
    runtime.RunFrames(30);
    EXPECT_FALSE(context.IsInitialized());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Can't find component Game.CameraView with a camera in hierarchy."));
    // The error was expected, and the count is kept outside the fixture, so it is reset before the
    // test ends.
    Engine::Log::ResetErrorCount();
}

TEST_F(GameContextTest, TheEditorBindsTheMouseAndTheKeyboardLast) {
    // The flag is set before Build, as the input controllers, the ad services and the banner row
    // all depend on it.
    Engine::Application::SetIsEditor(true);
    GameContext& context = Build();
    RunUntilInitialized(context);
    const std::vector<std::string>& order = context.BindingOrder();
    // Indexing from the end needs this check: with fewer than two entries, order.size() - 2 would
    // wrap round to a huge unsigned number.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[order.size() - 2], "Game.MouseController");
    EXPECT_EQ(order.back(), "Game.KeyboardController");
    // The editor has the simulated ad services and no banner.
    EXPECT_NE(dynamic_cast<EmptyRewardedVideoService*>(context.GetInstance<IRewardedVideoService>().get()), nullptr);
    EXPECT_NE(dynamic_cast<EmptyInterstitialService*>(context.GetInstance<IInterstitialService>().get()), nullptr);
    // The name has to be absent, so the count is zero; the table of the first test, built outside
    // the editor, has this row once.
    EXPECT_EQ(std::count(order.begin(), order.end(), "Game.BannersController"), 0);
    // A click is one finger, not two: the mouse controller turned the engine's own off.
    EXPECT_FALSE(Engine::InputSystem::Current().SimulateTouchWithMouse);
}
