#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "framework/popups/PopupsControllerData.h"
#include "framework/context/ContextBase.h"
#include "game/ui/popups/standin/StandInPopupAnswers.h"

#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace Game {

class SettingsContainer;
class IAPService;

// The game's composition root: the context of the game scene "Main". It decides everything that
// exists in the running game, in one fixed order (the binding table below), holds the framework's
// initialisation back until the start-up has reported consent and the A/B values had their
// chance to arrive, and writes the feature switches into the settings objects before anything
// reads them. Later subsystems add their classes to the table, each at its place.
//
// Binding table:
//   OnStart        the settings objects of the settings container, under their own classes
//   loading        IABTestService (ABTestServiceDebug in pre-production builds, else ABTestService),
//                  then the switches: Tournament off (and its debug mode), words on, super-heroes off,
//                  tournament cooldown off by TournamentNoCooldown (always in development builds),
//                  chest-room interstitials on Android (always), bonus popup off
//   InstallBindings
//     frame rate 60; Engine::Camera (the camera of the first active CameraView);
//     IEventDispatcher (this context); GameModel; MonstersStateModel; PlayerStateData (the
//     GameModel); IIAPService (the scene's IAPService, else EmptyIAPService)
//     services       ILevelsService (Advanced/DefaultLevelsService by LevelsSettings),
//                    CanvasUtil, MonstersFactory, MonstersService, MultiplierService, ObjectsFactory (under
//                    the level root), RoadService, TouchUtil,
//                    IRewardsService (RewardsService), UpgradesService
//     canvas         scene bindings BallsCounterView, EnergyCounterView, FocusedTutorialView,
//                    GemsAnchorView, GemsCounterView, KeysCounterView, LoaderView, MonsterPreviewView, MonstersButtonView,
//                    NoAdsButtonView (and INoAdsButtonView over it for the store), PowerBarView,
//                    RestartButtonView, SettingsButtonView; lists of ButtonsLayoutView and
//                    SimpleButton (taken once); controllers BallsCounterController,
//                    ButtonsFeedbackController, ButtonsLayoutController, CanvasController (the tap
//                    zone), EnergyCounterController, GemsCounterController, HealthBarController
//                    (multiple: one per monster controller), KeysCounterController,
//                    LoadableSpritesController, MonstersButtonController, MonsterPreviewController,
//                    NoAdsButtonController, PowerBarController,
//                    RestartButtonController, SettingsButtonController; LoadableSpriteViewsList
//     gameplay       scene bindings BossView, CameraView, CanvasView, ChestView, ConfettiView, the
//                    rig's CameraBrain and ImpulseSource, CityView, FinishTrackView, HeroView,
//                    LevelView, MainArenaView, the road strip (SplineStripRenderer),
//                    RoadStartSegmentView, SunView, WallsView, MonstersBadView; made when missing:
//                    SkinPlaceholderView, LetterPlaceholderView; lists: HealGateView,
//                    MiddleArenaView, ObstacleView, InfiniteRoadSegmentView, DamageableWallView (the
//                    objects factory fills the arenas, road blocks, obstacles and walls from the
//                    templates the prefab settings name); controllers at start-up: CameraController, ConfettiController,
//                    CityController, CustomPopupsController, EarthquakeController, EnvironmentController, FeedbackController,
//                    FinishTrackController (on request: the gameplay root's), GameLoopController,
//                    GameplayRootController, HealGateController, HeroController,
//                    LevelController, LevelStateController, MainArenaController,
//                    ObstaclesController, OrbsController, SlowMoController, SunController,
//                    TouchController, ThrowingController, DamageableWallsController; on request
//                    (made by the gameplay root or by nobody): ArenasRootController, BossController,
//                    CharactersYPositionController, ChestController, GymMonstersController,
//                    WallsController
//     popups         PopupsControllerData, IPopupsManager (PopupsController); the
//                    popups' views (AdLoaderPopupView, FailPopupView, MonsterUnlockPopupView,
//                    MonstersPopupView, MonstersUpgradePopupView, RevivePopupView,
//                    SettingsPopupView, WinPopupView), StandInPopupAnswers (how headless runs
//                    answer the level popups and "MonstersUpgrade"), and the popups "AdLoader",
//                    "Fail", "Monsters", "MonstersUpgrade", "MonsterUnlock", "Revive",
//                    "Settings", "Win"
//     features       the list of feature services; CharactersFeature:
//                    CharactersModel, CharactersController, ICharacterSkinProvider
//                    (CharacterFakeSkinProvider: super-heroes are off); ILoaderView
//                    (the HUD's LoaderView); BonusPopupFeature (switched off: nothing);
//                    InfraFeature: LocalizationService, the
//                    lists of LocalizedTextView, LocalizedButtonView, LegacyLocalizedTextView,
//                    IAssetsLoader (AssetsLoadController), IRewardedVideoService and
//                    IInterstitialService (simulated in the editor and without ads), AnalyticsController
//                    and AttributionController (release builds), BannersController (outside the
//                    editor), IAPController, CtaButtonController (multiple), PushTokenController
//                    (Android), CpaSolutionController;
//                    RateUsFeature: RateUsAndroidController;
//                    SkinShopFeature: SkinShopModel, SkinShopService, ISkinShopEconomyService
//                    (SkinShopEconomyService), SkinShopStateController;
//                    VibrationFeature: IVibrationManager (EmptyVibrationManager in the editor, else
//                    AndroidVibrationManager); with --dormant, LiveAdsFeature and AudioAdsFeature
//     editor only    MouseController, KeyboardController
class GameContext : public Engine::Behaviour<GameContext, Corvane::Essence::ContextBase> {
public:
    // The no-cooldown switch in development builds.
    static constexpr bool DevelopmentNoCooldown = true;
    static constexpr int TargetFrameRate = 60;

    GameContext();
    GameContext(const GameContext&) = delete;

    // Holds the settings objects; set when the scene is built (loaded at start when it is not yet).
    Engine::Handle<SettingsContainer> _settingsContainer;
    // The scene's store; without one the context binds EmptyIAPService.
    Engine::Handle<IAPService> _iapService;

    // The service types in the order they were bound ("Game.RoadService", ...).
    const std::vector<std::string>& BindingOrder() const { return _bindingOrder; }
    // The part of the binding order that BindCanvasControllers wrote (logged at initialisation).
    std::vector<std::string> CanvasBindings() const;
    // The feature switches as written ("TournamentSettings.IsEnabled=false", ...), in order.
    const std::vector<std::string>& WrittenSwitches() const { return _writtenSwitches; }
    // The controller tree, for tests and tools that look at what runs.
    using ContextBase::RootController;
    // How the level popups are answered (by their buttons unless set); bound as it is.
    StandInPopupAnswers& PopupAnswers() { return *_standInPopupAnswers; }

protected:
    void OnStart() override;
    void InstallBindings() override;
    void OnInitialized() override;

private:
    static Engine::Routine LoadingCoroutine(Engine::Handle<GameContext> self);

    void BindSettings();
    void BindABTestService();
    void WriteSwitches(bool isCooldownDisabled);
    void BindCamera();
    void BindModels();
    void BindServices();
    void BindCanvasControllers();
    void BindGameplayControllers();
    void BindPopups();
    void BindFeatures();

    template <class T>
    void Bound() {
        _bindingOrder.push_back(Engine::TypeOf<T>().FullName());
    }
    // Like the scene binding, but a missing component is made: a new object named after T's
    // type name, under this context's object, holding a new T.
    template <class T>
    void SafeBindFromHierarchy() {
        T* found = GetGameObject().template GetComponentInChildren<T>(true);
        if (!found) {
            Engine::GameObject* object = Engine::GameObject::Create(Engine::TypeOf<T>().Name(), &GetTransform());
            found = object->template AddComponent<T>();
        }
        BindInstance<T>(*found);
        Bound<T>();
    }
    // A popup controller created by the popups manager when it starts, under the popup's name.
    template <class T>
    void RegisterPopup(const std::string& name) {
        BindController<T>().NonLazy();
        Bound<T>();
        _popupsData->template RegisterPopup<T>(name);
    }
    // A switch of the settings object bound under T, when the context holds one.
    template <class T>
    void WriteSwitch(const char* field, bool T::*member, bool value);

    std::shared_ptr<Corvane::Popups::PopupsControllerData> _popupsData;
    // The level templates the objects factory makes copies of.
    std::vector<std::shared_ptr<Engine::GameObject>> _levelTemplates;
    std::vector<std::string> _bindingOrder;
    std::vector<std::string> _writtenSwitches;
    // [first, last) of the canvas rows in _bindingOrder.
    std::pair<size_t, size_t> _canvasBindings{0, 0};
    std::shared_ptr<StandInPopupAnswers> _standInPopupAnswers = std::make_shared<StandInPopupAnswers>();
};
REFLECT_TYPE(GameContext, Corvane::Essence::ContextBase);

} // namespace Game
