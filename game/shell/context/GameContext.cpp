/*
 * Fills the game's dependency container in a fixed order and starts the game once the start-up
 * allows it. OnStart puts the settings objects into the container; a coroutine then waits for the
 * preloader, chooses the A/B test service, writes the feature switches into those settings and
 * calls Initialize. InstallBindings goes from the camera and the models through services, canvas,
 * gameplay and popups to the feature modules, and later steps fetch what earlier ones bound. Type
 * names gather in _bindingOrder along the way, and the start-up log reports them.
 */
#include "game/shell/context/GameContext.h"

#include "game/features/characters/CharactersFeature.h"
#include "game/features/skinshop/SkinShopFeature.h"

#include "engine/app/Application.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Log.h"
#include "engine/routines/Waits.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/popups/IPopupsManager.h"
#include "framework/popups/PopupsController.h"
#include "framework/popups/PopupsControllerData.h"
#include "game/content/views/CameraView.h"
#include "game/content/views/CanvasView.h"
#include "engine/app/Application.h"
#include "game/monetization/infra/InfraFeature.h"
#include "game/monetization/offers/limited/LimitedOfferFeature.h"
#include "game/monetization/liveads/DormantAdModules.h"
#include "game/run/finish/FinishTrackController.h"
#include "game/run/battle/BattleController.h"
#include "game/run/flow/GameLoopController.h"
#include "game/run/flow/GameplayRootController.h"
#include "game/run/flow/LevelStateController.h"
#include "game/run/gates/ChargeableGatesController.h"
#include "game/run/gates/ChargeableGatesRootController.h"
#include "game/run/gates/ChestGatesController.h"
#include "game/run/gates/EvoGatesController.h"
#include "game/run/gates/GateTemplates.h"
#include "game/run/gates/GunGatesController.h"
#include "game/run/gates/HealGateView.h"
#include "game/run/gates/MonsterGatesController.h"
#include "game/run/pickups/CollectableKinds.h"
#include "game/run/pickups/CollectablesController.h"
#include "game/run/pickups/CollectablesRootController.h"
#include "game/run/pickups/PickupTemplates.h"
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
#include "game/run/obstacles/ObstacleTemplates.h"
#include "game/run/obstacles/ObstacleView.h"
#include "game/run/obstacles/WallView.h"
#include "game/shell/data/PopupType.h"
#include "game/ui/hud/counters/CounterControllers.h"
#include "game/ui/hud/counters/CounterViews.h"
#include "game/ui/hud/counters/CountersLayoutController.h"
#include "game/ui/hud/counters/GemsBalanceController.h"
#include "game/ui/hud/counters/RewardsAnimationController.h"
#include "game/ui/hud/level/LevelNumberController.h"
#include "game/ui/hud/level/LevelsProgressController.h"
#include "game/ui/hud/level/MultiplierCounterController.h"
#include "game/ui/hud/level/TransitionController.h"
#include "game/ui/hud/level/TutorialController.h"
#include "game/ui/healthbars/HealthBarController.h"
#include "game/ui/sound/SoundController.h"
#include "game/ui/sound/SoundService.h"
#include "game/ui/hud/ButtonsFeedbackController.h"
#include "game/ui/hud/ButtonsLayoutController.h"
#include "game/ui/hud/ButtonsLayoutView.h"
#include "game/ui/hud/CanvasController.h"
#include "game/ui/hud/FocusedTutorialView.h"
#include "game/ui/hud/counters/GemsAnchorView.h"
#include "game/ui/hud/HudButtonView.h"
#include "game/ui/hud/LoaderView.h"
#include "game/ui/hud/MonstersButtonController.h"
#include "game/ui/hud/MonstersButtonView.h"
#include "game/ui/hud/level/PowerBarController.h"
#include "game/ui/hud/level/PowerBarView.h"
#include "game/ui/popups/level/AdLoaderPopup.h"
#include "game/ui/popups/level/CustomPopupsController.h"
#include "game/ui/popups/level/FailPopup.h"
#include "game/ui/popups/level/RevivePopup.h"
#include "game/ui/popups/level/SettingsPopup.h"
#include "game/ui/popups/level/WinPopupController.h"
#include "game/ui/hud/RestartButtonController.h"
#include "game/ui/hud/SettingsButtonController.h"
#include "game/ui/kit/SimpleButton.h"
#include "game/ui/localization/LocalizationService.h"
#include "game/ui/popups/monsters/MonsterPreviewController.h"
#include "game/ui/popups/monsters/MonsterUnlockPopupController.h"
#include "game/ui/popups/monsters/MonstersPopupController.h"
#include "game/ui/popups/monsters/MonstersUpgradePopupController.h"
#include "game/ui/popups/standin/StandInPopupAnswers.h"
#include "game/ui/sprites/LoadableSpritesController.h"
#include "game/run/hero/HeroController.h"
#include "game/run/hero/HeroView.h"
#include "game/run/input/KeyboardController.h"
#include "game/run/input/MouseController.h"
#include "game/run/input/TouchController.h"
#include "game/run/monsters/BossView.h"
#include "game/run/monsters/MonsterMarkers.h"
#include "game/run/monsters/MonstersFactory.h"
#include "game/run/camera/CameraController.h"
#include "game/run/feedback/EarthquakeController.h"
#include "game/run/feedback/FeedbackController.h"
#include "game/shell/ab/ABTestService.h"
#include "game/shell/ab/ABTestServiceDebug.h"
#include "game/shell/data/LoadableSprites.h"
#include "engine/spline/SplineStripRenderer.h"
#include "game/run/level/ArenaViews.h"
#include "game/run/level/FinishTrackViews.h"
#include "game/run/level/LevelTemplates.h"
#include "game/run/level/LevelView.h"
#include "game/run/level/PlaceholderViews.h"
#include "game/run/level/RoadSegmentViews.h"
#include "game/run/scenery/ChestView.h"
#include "game/run/scenery/CityController.h"
#include "game/run/scenery/CityViews.h"
#include "game/run/scenery/ConfettiController.h"
#include "game/run/scenery/ConfettiView.h"
#include "game/run/scenery/EnvironmentController.h"
#include "game/run/scenery/SunView.h"
#include "game/run/bonus/ChestController.h"
#include "game/run/bonus/OrbsController.h"
#include "game/run/boss/BossController.h"
#include "game/run/gym/ArenasRootController.h"
#include "game/run/gym/CharactersYPositionController.h"
#include "game/run/gym/GymMonstersController.h"
#include "game/run/sun/SlowMoController.h"
#include "game/run/sun/SunController.h"
#include "game/run/throwing/ThrowingController.h"
#include "game/run/walls/WallsController.h"
#include "game/shell/services/economy/MultiplierService.h"
#include "game/shell/services/factories/ObjectsFactory.h"
#include "game/shell/settings/gameplay/PrefabsSettings.h"
#include "game/shell/services/economy/RewardsService.h"
#include "game/shell/services/economy/UpgradesService.h"
#include "game/shell/services/levels/AdvancedLevelsService.h"
#include "game/shell/services/levels/DefaultLevelsService.h"
#include "game/shell/services/monsters/MonstersService.h"
#include "game/shell/services/purchases/EmptyIAPService.h"
#include "game/monetization/store/HudNoAdsButtonView.h"
#include "game/monetization/store/IAPService.h"
#include "game/monetization/store/NoAdsButtonController.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/SettingsContainer.h"
#include "game/shell/settings/features/BonusPopupSettings.h"
#include "game/shell/settings/features/CharactersSettings.h"
#include "game/shell/settings/features/ChestRoomSettings.h"
#include "game/shell/settings/features/TournamentSettings.h"
#include "game/shell/settings/features/WordsSettings.h"
#include "game/shell/startup/App.h"
#include "game/shell/startup/Preloader.h"
#include "game/shell/state/GameModel.h"
#include "game/shell/state/MonstersStateModel.h"
#include "game/shell/utils/BaseFeatureService.h"
#include "game/shell/utils/CanvasUtil.h"
#include "game/shell/utils/TouchUtil.h"
#include "game/ui/prompts/BonusPopupFeature.h"
#include "game/ui/prompts/RateUsFeature.h"
#include "game/ui/vibration/VibrationFeature.h"

#include <stdexcept>

namespace Game {

using Corvane::Essence::IEventDispatcher;

namespace {

// Spells a switch out as a word for the log, where std::to_string would print 1 or 0.
const char* BoolText(bool value) { return value ? "true" : "false"; }

} // namespace

GameContext::GameContext() {
    // Initialised by the loading routine, once the start-up allows it.
    _isAutoInitialize = false;
}

// The settings go in before the coroutine starts, because WriteSwitches and BindServices look them
// up in the container. The coroutine receives a handle and not a plain pointer, as it may still be
// suspended when the context is destroyed.
void GameContext::OnStart() {
    BindSettings();
    StartCoroutine(LoadingCoroutine(Engine::Handle<GameContext>(this)));
}

// Uses the assigned settings container if there is one, else searches the children, inactive ones
// included. Having neither ends the start with an exception, since the later steps depend on
// settings being bound.
void GameContext::BindSettings() {
    SettingsContainer* settings = _settingsContainer.Get();
    if (!settings) settings = GetGameObject().GetComponentInChildren<SettingsContainer>(true);
    if (!settings) {
        throw std::runtime_error("Can't find component " + Engine::TypeOf<SettingsContainer>().FullName() + " in hierarchy.");
    }
    // A container that is loaded already is used as it stands, so its settings are not read a
    // second time.
    if (!settings->IsLoaded()) settings->Load();
    for (const Engine::AnyRef& object : settings->Settings()) {
        // The list mixes objects of different types, so the type comes from the object at run time
        // and not from a template argument. The same reflected type gives the full name, which
        // puts the settings ahead of the later bindings in _bindingOrder.
        Container().BindUntypedInstance(object);
        _bindingOrder.push_back(object.GetType()->FullName());
    }
}

// Runs the part of the start-up that has to wait. The context may be destroyed during a wait, so
// self is tested before it is used again, and the routine then ends quietly without initialising
// anything. A new wait added here needs the same test after it.
Engine::Routine GameContext::LoadingCoroutine(Engine::Handle<GameContext> self) {
    // Named awaitables: g++ 12 mishandles temporaries with destructors inside co_await.
    Engine::WaitUntil preloaderReady([] { return Preloader::IsReady(); });
    co_await preloaderReady;
    if (!self) co_return;
    // The A/B service is bound here and not in InstallBindings, because the tournament cooldown it
    // decides must be known before Initialize runs.
    self->BindABTestService();
    App::ValidateFlags();
    // A development build keeps this constant and never initialises the A/B service here; the
    // other builds replace it with the service's answer. If the constant is true and the A/B value
    // is false, a development build switches the cooldown off and another build leaves it on.
    bool isCooldownDisabled = DevelopmentNoCooldown;
    if (!App::IsDevVersion()) {
        // The local shared pointer keeps the service alive across the wait. Its value can
        // therefore be read straight afterwards, even if the context has gone, and the test of
        // self can follow later.
        std::shared_ptr<IABTestService> abTests = self->GetInstance<IABTestService>();
        Engine::Routine abInitialization = abTests->Initialize();
        co_await std::move(abInitialization);
        isCooldownDisabled = abTests->GetBoolValue(ABVariables::TournamentNoCooldown);
    }
    if (!self) co_return;
    // The switches must be in the settings before Initialize, because features consult them while
    // they are being bound: the bonus popup, for one, binds nothing when its switch is off.
    self->WriteSwitches(isCooldownDisabled);
    self->Initialize();
    // The count covers more than the bindings spelled out in this class: the settings objects and
    // the types reported by the feature modules are in the same list.
    Engine::Log::Info("[GameContext] Initialized with " + std::to_string(self->_bindingOrder.size()) + " bindings.");
    std::string canvas = "[GameContext] Canvas bindings:";
    for (const std::string& type : self->CanvasBindings()) canvas += " " + type;
    Engine::Log::Info(canvas);
}

// Copies the names recorded while BindCanvasControllers ran. The pair is a half-open range of
// indices into _bindingOrder: 60 and 115 give the names 60 to 114, 55 in all. Both ends are
// clamped to the list's size, so with only 100 names recorded the same pair gives 40 names instead
// of reading past the end. The first index never exceeds the second, because it is taken earlier
// while the list grows.
std::vector<std::string> GameContext::CanvasBindings() const {
    const auto first = _bindingOrder.begin() + static_cast<std::ptrdiff_t>(std::min(_canvasBindings.first, _bindingOrder.size()));
    const auto last = _bindingOrder.begin() + static_cast<std::ptrdiff_t>(std::min(_canvasBindings.second, _bindingOrder.size()));
    return std::vector<std::string>(first, last);
}

// The result of the request is dropped, as asking is enough to bring the service into being. The
// service comes with the infrastructure module, so BindFeatures has to have run before this.
void GameContext::OnInitialized() {
    // The scene's localized labels (the HUD's among them) take their texts before the first
    // frame, whether or not a controller asks for the service.
    GetInstance<LocalizationService>();
}

// Both services stand behind one interface, so the loading coroutine need not know which it got.
// Two separate flags are at work: the pre-production flag chooses the service here, while the
// development flag decides in the coroutine whether it is initialised and asked. A pre-production
// build that is not a development build thus initialises the debug service.
void GameContext::BindABTestService() {
    if (App::IsPreProductionVersion()) {
        Bind<IABTestService, ABTestServiceDebug>();
    } else {
        Bind<IABTestService, ABTestService>();
    }
    Bound<IABTestService>();
}

// Sets one boolean field of a settings object that is already in the container. The change is made
// in the bound object itself, so code that later gets T from the container sees it. The member
// pointer selects what is written; the text in field serves only the log, so the two must be kept
// in step when a field is renamed.
template <class T>
void GameContext::WriteSwitch(const char* field, bool T::*member, bool value) {
    // Asked first, so that settings lacking T cost a warning and one unwritten switch and do not
    // stop the start.
    if (!Container().HasBinding<T>()) {
        Engine::Log::Warning("[GameContext] No " + Engine::TypeOf<T>().Name() + " to switch " + field + " in.");
        return;
    }
    GetInstance<T>().get()->*member = value;
    // Reached only after a write, so the summary in the log leaves out the skipped switches. An
    // entry reads like "TournamentSettings.IsEnabled=false".
    _writtenSwitches.push_back(Engine::TypeOf<T>().Name() + "." + field + "=" + BoolText(value));
}

// Overrides what the loaded settings say for these fields. The values are fixed here except for
// two: the cooldown is passed in by the loading coroutine, and the chest room's interstitial
// follows the platform constant. Editing one of these fields in the settings therefore has no
// effect on the game; the change has to be made here.
void GameContext::WriteSwitches(bool isCooldownDisabled) {
    WriteSwitch<TournamentSettings>("IsEnabled", &TournamentSettings::IsEnabled, false);
    WriteSwitch<TournamentSettings>("IsDebugMode", &TournamentSettings::IsDebugMode, false);
    WriteSwitch<WordsSettings>("IsEnabled", &WordsSettings::IsEnabled, true);
    WriteSwitch<CharactersSettings>("IsSuperHeroesEnabled", &CharactersSettings::IsSuperHeroesEnabled, false);
    WriteSwitch<TournamentSettings>("IsCooldownDisabled", &TournamentSettings::IsCooldownDisabled, isCooldownDisabled);
    WriteSwitch<ChestRoomSettings>("IsInterstitialEnabled", &ChestRoomSettings::IsInterstitialEnabled, App::IsAndroid);
    WriteSwitch<BonusPopupSettings>("IsAvailable", &BonusPopupSettings::IsAvailable, false);
    std::string line = "[GameContext] Feature switches:";
    for (const std::string& written : _writtenSwitches) line += " " + written;
    Engine::Log::Info(line);
}

// The order of the steps matters where one of them fetches instances. BindGameplayControllers
// needs the ObjectsFactory from BindServices to register its templates, and BindFeatures needs the
// LoaderView from BindCanvasControllers for the loader overlay. BindServices reads LevelsSettings,
// which BindSettings put in the container before any of this. A step that calls GetInstance must
// stay behind the one that binds the type.
void GameContext::InstallBindings() {
    Engine::Time::SetTargetFrameRate(TargetFrameRate);
    BindCamera();
    // The context is itself the event dispatcher: whoever asks for IEventDispatcher gets this very
    // object, so events raised through it all pass through one place.
    BindInstance<IEventDispatcher, GameContext>(*this);
    Bound<IEventDispatcher>();
    BindModels();
    BindServices();
    BindCanvasControllers();
    BindGameplayControllers();
    BindPopups();
    BindFeatures();
    // Mouse and keyboard control are added for the editor only. TouchController is bound in
    // BindGameplayControllers without such a condition, so it is present in the editor too.
    if (Engine::Application::IsEditor()) {
        BindController<MouseController>();
        Bound<MouseController>();
        BindController<KeyboardController>();
        Bound<KeyboardController>();
    }
}

// Binds the engine camera itself, so that its users need not know the view that carries it. It is
// the first binding step, so a scene without a usable camera fails before the models and services
// are set up.
void GameContext::BindCamera() {
    // Only an active view counts: it films the game.
    CameraView* view = GetGameObject().GetComponentInChildren<CameraView>(false);
    // A missing view and a view without a camera both end up as null here, and so share the one
    // exception below.
    Engine::Camera* camera = view ? view->Camera() : nullptr;
    if (!camera) {
        throw std::runtime_error("Can't find component " + Engine::TypeOf<CameraView>().FullName() +
                                 " with a camera in hierarchy.");
    }
    BindInstance<Engine::Camera>(*camera);
    Bound<Engine::Camera>();
}

void GameContext::BindModels() {
    // GameModel has to be bound first, because its instance is requested a few lines down to be
    // bound again as PlayerStateData. That request brings the model into being during the
    // installation. Binding PlayerStateData as a type of its own would split the player's state
    // over two objects.
    Bind<GameModel>();
    Bound<GameModel>();
    Bind<MonstersStateModel>();
    Bound<MonstersStateModel>();
    // One model object serves both types.
    BindInstance<PlayerStateData, GameModel>(GetInstance<GameModel>());
    Bound<PlayerStateData>();
    // The scene's store when it has one ("Main" does), else the store that sells nothing.
    if (IAPService* store = _iapService.Get()) BindInstance<IIAPService, IAPService>(*store);
    else Bind<IIAPService, EmptyIAPService>();
    // Recorded once for either branch under the interface's name, so the list of bindings does not
    // tell which store was chosen.
    Bound<IIAPService>();
}

void GameContext::BindServices() {
    // The flag is read once, while the bindings are installed. Changing IsAdvancedLevelsLoop
    // afterwards does not exchange the levels service, so a new value has to be in the settings
    // before Initialize.
    if (GetInstance<LevelsSettings>()->IsAdvancedLevelsLoop) {
        Bind<ILevelsService, AdvancedLevelsService>();
    } else {
        Bind<ILevelsService, DefaultLevelsService>();
    }
    Bound<ILevelsService>();
    Bind<CanvasUtil>();
    Bound<CanvasUtil>();
    Bind<MonstersFactory>();
    Bound<MonstersFactory>();
    Bind<MonstersService>();
    Bound<MonstersService>();
    Bind<MultiplierService>();
    Bound<MultiplierService>();
    // The level's objects are laid under the level root.
    LevelView* level = GetGameObject().GetComponentInChildren<LevelView>(true);
    // An inactive level root is accepted, unlike an inactive camera view, but a missing one stops
    // the installation: the factory below would have no parent for the level's objects.
    if (!level) throw std::runtime_error("Can't find component " + Engine::TypeOf<LevelView>().FullName() + " in hierarchy.");
    // Made by hand and bound as an instance because its constructor takes the level root's
    // transform, which is found in the scene and not in the container.
    BindInstance(std::make_shared<ObjectsFactory>(level->GetTransform()));
    Bound<ObjectsFactory>();
    Bind<RoadService>();
    Bound<RoadService>();
    Bind<SoundService>();
    Bound<SoundService>();
    Bind<TouchUtil>();
    Bound<TouchUtil>();
    Bind<IRewardsService, RewardsService>();
    Bound<IRewardsService>();
    Bind<UpgradesService>();
    Bound<UpgradesService>();
}

// Binds the HUD: first the views found in the scene, then the controllers. The size of
// _bindingOrder is noted at the start and again at the end, and CanvasBindings later cuts its list
// out between those two marks. A canvas binding placed outside the marks still works but is
// missing from the canvas line in the log.
void GameContext::BindCanvasControllers() {
    _canvasBindings.first = _bindingOrder.size();
    BindFromHierarchy<BallsCounterView>();
    Bound<BallsCounterView>();
    BindFromHierarchy<CountersLayoutView>();
    Bound<CountersLayoutView>();
    BindFromHierarchy<EnergyCounterView>();
    Bound<EnergyCounterView>();
    BindFromHierarchy<FocusedTutorialView>();
    Bound<FocusedTutorialView>();
    BindFromHierarchy<GemsAnchorView>();
    Bound<GemsAnchorView>();
    BindFromHierarchy<GemsBalanceView>();
    Bound<GemsBalanceView>();
    BindFromHierarchy<GemsCounterView>();
    Bound<GemsCounterView>();
    BindFromHierarchy<KeysCounterView>();
    Bound<KeysCounterView>();
    BindFromHierarchy<LevelNumberView>();
    Bound<LevelNumberView>();
    BindFromHierarchy<LevelsProgressView>();
    Bound<LevelsProgressView>();
    BindFromHierarchy<LoaderView>();
    Bound<LoaderView>();
    // The next monster's picture on the win popup (idle while no boss is beaten).
    BindFromHierarchy<MonsterPreviewView>();
    Bound<MonsterPreviewView>();
    BindFromHierarchy<MonstersButtonView>();
    Bound<MonstersButtonView>();
    BindFromHierarchy<NoAdsButtonView>();
    Bound<NoAdsButtonView>();
    // The store's controller sees the no-ads button through its interface (the same row).
    BindInstance<INoAdsButtonView, HudNoAdsButtonView>(std::make_shared<HudNoAdsButtonView>(GetGameObject().GetComponentInChildren<NoAdsButtonView>(true)));
    BindFromHierarchy<MultiplierCounterView>();
    Bound<MultiplierCounterView>();
    BindFromHierarchy<PowerBarView>();
    Bound<PowerBarView>();
    BindFromHierarchy<RestartButtonView>();
    Bound<RestartButtonView>();
    BindFromHierarchy<RewardsAnimationView>();
    Bound<RewardsAnimationView>();
    BindFromHierarchy<SettingsButtonView>();
    Bound<SettingsButtonView>();
    BindFromHierarchy<TransitionView>();
    Bound<TransitionView>();
    BindFromHierarchy<TutorialView>();
    Bound<TutorialView>();
    // Taken once now: buttons made later (list items) are not in them.
    BindListFromHierarchy<ButtonsLayoutView>();
    Bound<std::vector<ButtonsLayoutView*>>();
    // Both button lists are bound under the vector type, so a class that wants the buttons asks
    // for std::vector<SimpleButton*> and not for SimpleButton.
    BindListFromHierarchy<SimpleButton>();
    Bound<std::vector<SimpleButton*>>();
    // Controllers start here. A new HUD element that has a controller needs two entries, its view
    // above and its controller in this part, both ahead of the closing mark.
    BindController<BallsCounterController>();
    Bound<BallsCounterController>();
    BindController<ButtonsFeedbackController>();
    Bound<ButtonsFeedbackController>();
    BindController<ButtonsLayoutController>();
    Bound<ButtonsLayoutController>();
    BindController<CanvasController>();
    Bound<CanvasController>();
    BindController<CountersLayoutController>();
    Bound<CountersLayoutController>();
    BindController<EnergyCounterController>();
    Bound<EnergyCounterController>();
    BindController<GemsBalanceController>();
    Bound<GemsBalanceController>();
    BindController<GemsCounterController>();
    Bound<GemsCounterController>();
    // Each monster controller makes its own.
    BindController<HealthBarController>().AsMultiply();
    // Many health bars can be on screen together, so a single shared controller would not do. The
    // other controllers of this section are bound without AsMultiply.
    Bound<HealthBarController>();
    BindController<KeysCounterController>();
    Bound<KeysCounterController>();
    BindController<LevelNumberController>();
    Bound<LevelNumberController>();
    BindController<LevelsProgressController>();
    Bound<LevelsProgressController>();
    BindController<LoadableSpritesController>();
    Bound<LoadableSpritesController>();
    BindController<MonstersButtonController>();
    Bound<MonstersButtonController>();
    BindController<MonsterPreviewController>();
    Bound<MonsterPreviewController>();
    BindController<MultiplierCounterController>();
    Bound<MultiplierCounterController>();
    BindController<NoAdsButtonController>();
    Bound<NoAdsButtonController>();
    BindController<PowerBarController>();
    Bound<PowerBarController>();
    BindController<RestartButtonController>();
    Bound<RestartButtonController>();
    BindController<RewardsAnimationController>();
    Bound<RewardsAnimationController>();
    BindController<SettingsButtonController>();
    Bound<SettingsButtonController>();
    BindController<TransitionController>();
    Bound<TransitionController>();
    BindController<TutorialController>();
    Bound<TutorialController>();
    Bind<LoadableSpriteViewsList>();
    Bound<LoadableSpriteViewsList>();
    // Taken after the last canvas binding, so the mark is one past the final canvas name.
    _canvasBindings.second = _bindingOrder.size();
}

// Works in three stages whose order must hold: the scene's views and lists of views, then the
// template registration that reads those lists back from the container, then the controllers. A
// new kind of level object that needs a template has to have its list bound before the
// registration begins.
void GameContext::BindGameplayControllers() {
    BindFromHierarchy<BossView>();
    Bound<BossView>();
    BindFromHierarchy<CameraView>();
    Bound<CameraView>();
    BindFromHierarchy<CanvasView>();
    Bound<CanvasView>();
    BindFromHierarchy<ChestView>();
    Bound<ChestView>();
    BindFromHierarchy<ConfettiView>();
    Bound<ConfettiView>();
    // The rig's brain blends the virtual cameras; its impulse source shakes them.
    BindFromHierarchy<Engine::CameraBrain>();
    Bound<Engine::CameraBrain>();
    BindFromHierarchy<Engine::ImpulseSource>();
    Bound<Engine::ImpulseSource>();
    BindFromHierarchy<CityView>();
    Bound<CityView>();
    BindFromHierarchy<FinishTrackView>();
    Bound<FinishTrackView>();
    BindFromHierarchy<HeroView>();
    Bound<HeroView>();
    BindFromHierarchy<LevelView>();
    Bound<LevelView>();
    BindFromHierarchy<MainArenaView>();
    Bound<MainArenaView>();
    BindFromHierarchy<Engine::SplineStripRenderer>();
    Bound<Engine::SplineStripRenderer>();
    BindFromHierarchy<RoadStartSegmentView>();
    Bound<RoadStartSegmentView>();
    BindFromHierarchy<SunView>();
    Bound<SunView>();
    BindFromHierarchy<WallsView>();
    Bound<WallsView>();
    BindFromHierarchy<MonstersBadView>();
    Bound<MonstersBadView>();

    SafeBindFromHierarchy<SkinPlaceholderView>();
    SafeBindFromHierarchy<LetterPlaceholderView>();

    // These lists collect the level objects found in the scene, one list per view type. Twelve of
    // the fourteen are handed to the template registration below along with the prefab settings;
    // the other two are the middle arenas and the endless road segments, which go to the level
    // templates there.
    BindListFromHierarchy<BallView>();
    Bound<std::vector<BallView*>>();
    BindListFromHierarchy<ChestGateView>();
    Bound<std::vector<ChestGateView*>>();
    BindListFromHierarchy<GunGateView>();
    Bound<std::vector<GunGateView*>>();
    BindListFromHierarchy<DowngraderView>();
    Bound<std::vector<DowngraderView*>>();
    BindListFromHierarchy<EnergyView>();
    Bound<std::vector<EnergyView*>>();
    BindListFromHierarchy<EvoGateView>();
    Bound<std::vector<EvoGateView*>>();
    BindListFromHierarchy<HealGateView>();
    Bound<std::vector<HealGateView*>>();
    BindListFromHierarchy<MonsterGateView>();
    Bound<std::vector<MonsterGateView*>>();
    BindListFromHierarchy<MiddleArenaView>();
    Bound<std::vector<MiddleArenaView*>>();
    BindListFromHierarchy<GemView>();
    Bound<std::vector<GemView*>>();
    BindListFromHierarchy<KeyView>();
    Bound<std::vector<KeyView*>>();
    BindListFromHierarchy<ObstacleView>();
    Bound<std::vector<ObstacleView*>>();
    BindListFromHierarchy<UpgraderView>();
    Bound<std::vector<UpgraderView*>>();
    BindListFromHierarchy<HealSphereView>();
    Bound<std::vector<HealSphereView*>>();
    BindListFromHierarchy<InfiniteRoadSegmentView>();
    Bound<std::vector<InfiniteRoadSegmentView*>>();
    BindListFromHierarchy<DamageableWallView>();
    Bound<std::vector<DamageableWallView*>>();
    // Assigned and not appended, so this call must stay the first of the four registrations:
    // placed later, it would throw away what the others had already stored. The context keeps the
    // returned objects in _levelTemplates for as long as it holds that list.
    _levelTemplates = RegisterLevelTemplates(*GetInstance<ObjectsFactory>(), *GetInstance<PrefabsSettings>(),
                                             GetInstance<std::vector<MiddleArenaView*>>(),
                                             GetInstance<std::vector<InfiniteRoadSegmentView*>>());
    // The lists go in by position: balls, gems, energy, keys, upgraders, downgraders, heal
    // spheres. As their element types differ, swapping two of them does not compile. The loop
    // moves each returned object into _levelTemplates, behind those of the level.
    for (auto& held : RegisterPickupTemplates(*GetInstance<ObjectsFactory>(), *GetInstance<PrefabsSettings>(),
                                              PickupLists{GetInstance<std::vector<BallView*>>(), GetInstance<std::vector<GemView*>>(),
                                                          GetInstance<std::vector<EnergyView*>>(), GetInstance<std::vector<KeyView*>>(),
                                                          GetInstance<std::vector<UpgraderView*>>(),
                                                          GetInstance<std::vector<DowngraderView*>>(),
                                                          GetInstance<std::vector<HealSphereView*>>()})) {
        _levelTemplates.push_back(std::move(held));
    }
    // Gate templates join the same list. Here the order is monster, evo, chest, gun and heal
    // gates, which differs from the order in which their lists were bound above.
    for (auto& held : RegisterGateTemplates(*GetInstance<ObjectsFactory>(), *GetInstance<PrefabsSettings>(),
                                            GateLists{GetInstance<std::vector<MonsterGateView*>>(),
                                                      GetInstance<std::vector<EvoGateView*>>(),
                                                      GetInstance<std::vector<ChestGateView*>>(),
                                                      GetInstance<std::vector<GunGateView*>>(),
                                                      GetInstance<std::vector<HealGateView*>>()})) {
        _levelTemplates.push_back(std::move(held));
    }
    // The last group to be added. _levelTemplates now holds the level, pickup, gate and obstacle
    // objects, in that order.
    for (auto& held : RegisterObstacleTemplates(*GetInstance<ObjectsFactory>(), *GetInstance<PrefabsSettings>(),
                                                ObstacleLists{GetInstance<std::vector<ObstacleView*>>(),
                                                              GetInstance<std::vector<DamageableWallView*>>()})) {
        _levelTemplates.push_back(std::move(held));
    }

    // The gym stages, on request: the gameplay root makes them for gym levels.
    BindController<ArenasRootController>().NonLazy();
    Bound<ArenasRootController>();
    // Made by the gameplay root for Regular, Gym and Boss levels.
    BindController<BattleController>().NonLazy();
    Bound<BattleController>();
    // The finish boss, on request: nothing asks for it.
    BindController<BossController>().NonLazy();
    Bound<BossController>();
    // The root is bound once, while the controller it makes is bound with AsMultiply, since each
    // pickup kind needs an instance with a state of its own. The chargeable gates further down
    // follow the same pattern.
    BindController<CollectablesRootController>();
    Bound<CollectablesRootController>();
    // One per pickup kind, made by the collectables root.
    BindController<CollectablesController>().AsMultiply();
    Bound<CollectablesController>();
    // The gym lifts, on request: the gameplay root makes them.
    BindController<CharactersYPositionController>().NonLazy();
    Bound<CharactersYPositionController>();
    BindController<ChargeableGatesRootController>();
    Bound<ChargeableGatesRootController>();
    // One per chargeable gate kind, made by the chargeable-gates root.
    BindController<ChargeableGatesController>().AsMultiply();
    Bound<ChargeableGatesController>();
    // The bonus chest, on request: the gameplay root makes it.
    BindController<ChestController>().NonLazy();
    Bound<ChestController>();
    BindController<ChestGatesController>();
    Bound<ChestGatesController>();
    BindController<GunGatesController>();
    Bound<GunGatesController>();
    BindController<Controllers::Gameplay::CameraController>();
    Bound<Controllers::Gameplay::CameraController>();
    BindController<ConfettiController>();
    Bound<ConfettiController>();
    BindController<CityController>();
    Bound<CityController>();
    BindController<CustomPopupsController>();
    Bound<CustomPopupsController>();
    BindController<Controllers::Gameplay::EarthquakeController>();
    Bound<Controllers::Gameplay::EarthquakeController>();
    BindController<EnvironmentController>();
    Bound<EnvironmentController>();
    BindController<EvoGatesController>();
    Bound<EvoGatesController>();
    BindController<Controllers::Gameplay::FeedbackController>();
    Bound<Controllers::Gameplay::FeedbackController>();
    // Made by the gameplay root for Regular and Gym levels.
    BindController<FinishTrackController>().NonLazy();
    Bound<FinishTrackController>();
    // The popups manager that the game loop is handed is bound later, in BindPopups. Nothing in
    // between may therefore ask the container for this controller; binding it early is fine,
    // requesting it is not.
    BindController<GameLoopController>();
    Bound<GameLoopController>();
    BindController<GameplayRootController>();
    Bound<GameplayRootController>();
    // The gym team, on request: the gameplay root makes it for gym levels.
    BindController<GymMonstersController>().NonLazy();
    Bound<GymMonstersController>();
    BindController<HealGateController>();
    Bound<HealGateController>();
    BindController<HeroController>();
    Bound<HeroController>();
    BindController<LevelController>();
    Bound<LevelController>();
    BindController<LevelStateController>();
    Bound<LevelStateController>();
    BindController<MainArenaController>();
    Bound<MainArenaController>();
    // One controller looks after the good and bad monsters' pools. The two controllers bound next
    // are what the pools contain, and sharing one instance there would make several monsters act
    // on the same state.
    BindController<MonstersController>();
    Bound<MonstersController>();
    // One per monster, made by the monsters controller's pools.
    BindController<MonsterBadController>().AsMultiply();
    Bound<MonsterBadController>();
    BindController<MonsterGoodController>().AsMultiply();
    Bound<MonsterGoodController>();
    // Easily confused with MonsterBadController above, which exists once per monster. This one,
    // with the plural name, is bound without AsMultiply.
    BindController<MonstersBadController>();
    Bound<MonstersBadController>();
    BindController<MonsterGatesController>();
    Bound<MonsterGatesController>();
    BindController<ObstaclesController>();
    Bound<ObstaclesController>();
    BindController<OrbsController>();
    Bound<OrbsController>();
    BindController<SlowMoController>();
    Bound<SlowMoController>();
    BindController<SoundController>();
    Bound<SoundController>();
    BindController<SunController>();
    Bound<SunController>();
    BindController<TouchController>();
    Bound<TouchController>();
    BindController<ThrowingController>();
    Bound<ThrowingController>();
    BindController<MonsterShootingController>();
    Bound<MonsterShootingController>();
    // The multiplier walls, on request: nothing asks for them.
    BindController<WallsController>().NonLazy();
    Bound<WallsController>();
    BindController<DamageableWallsController>();
    Bound<DamageableWallsController>();
}

// Sets up the popups in three parts: the manager with its data, the views from the scene, and the
// pairing of popup types with controllers. A new popup needs an entry in both of the last two
// parts, as each of the eight views here has its registration below.
void GameContext::BindPopups() {
    Bind<Corvane::Popups::PopupsControllerData>();
    Bound<Corvane::Popups::PopupsControllerData>();
    // Held by the root, and handed to every controller that shows popups (the game loop).
    BindController<Corvane::Popups::IPopupsManager, Corvane::Popups::PopupsController>().ForAnyHolders();
    Bound<Corvane::Popups::IPopupsManager>();
    // Fetched here, after its binding and ahead of the registrations, so the context keeps the
    // same data object that the container gives to others.
    _popupsData = GetInstance<Corvane::Popups::PopupsControllerData>();

    // The popups' views, in the table's order. Headless runs and tests answer the level popups
    // and "MonstersUpgrade" through StandInPopupAnswers.
    BindFromHierarchy<AdLoaderPopupView>();
    Bound<AdLoaderPopupView>();
    BindFromHierarchy<FailPopupView>();
    Bound<FailPopupView>();
    BindFromHierarchy<MonsterUnlockPopupView>();
    Bound<MonsterUnlockPopupView>();
    BindFromHierarchy<MonstersPopupView>();
    Bound<MonstersPopupView>();
    BindFromHierarchy<MonstersUpgradePopupView>();
    Bound<MonstersUpgradePopupView>();
    BindFromHierarchy<RevivePopupView>();
    Bound<RevivePopupView>();
    BindFromHierarchy<SettingsPopupView>();
    Bound<SettingsPopupView>();
    BindFromHierarchy<WinPopupView>();
    Bound<WinPopupView>();
    BindInstance(_standInPopupAnswers);
    Bound<StandInPopupAnswers>();
    // Each call ties one PopupType value to the controller class that runs it. A popup is thus
    // chosen by its type and not by its controller, and code that shows one need not include the
    // controller's header.
    RegisterPopup<AdLoaderPopupController>(PopupType::AdLoader);
    RegisterPopup<FailPopupController>(PopupType::Fail);
    RegisterPopup<MonstersPopupController>(PopupType::Monsters);
    RegisterPopup<MonstersUpgradePopupController>(PopupType::MonstersUpgrade);
    RegisterPopup<MonsterUnlockPopupController>(PopupType::MonsterUnlock);
    RegisterPopup<RevivePopupController>(PopupType::Revive);
    RegisterPopup<SettingsPopupController>(PopupType::Settings);
    RegisterPopup<WinPopupController>(PopupType::Win);
}

// Adds the feature modules, which bind their own types. As those bindings are made inside the
// modules, each module reports the names through BoundTypes, and the loops here append them to
// _bindingOrder so that the logged count includes them. A module added without such a loop works
// but is not counted.
void GameContext::BindFeatures() {
    // The list is created here as one shared object and bound before the first module, so it is
    // already available while the modules bind their types.
    BindInstance(std::make_shared<FeatureServicesList>());
    Bound<FeatureServicesList>();
    // The characters module: the roster, the character on the hero and the character prizes
    // (the fake provider, super-heroes being off).
    std::shared_ptr<CharactersFeature> characters = BindFeature<CharactersFeature>();
    // Held in a local so that the names can be read after the module has done its binding.
    for (const std::string& type : characters->BoundTypes()) _bindingOrder.push_back(type);
    // The asset loader's overlay: the HUD's loader view.
    BindInstance<ILoaderView, LoaderView>(*GetInstance<LoaderView>());
    // The scene's LoaderView gets a second binding under its interface. This has to come before
    // the infrastructure module, whose asset loader works behind this overlay, and after
    // BindCanvasControllers, which bound the view itself.
    Bound<ILoaderView>();
    // The bonus popup: switched off above, so it binds nothing.
    for (const std::string& type : BindFeature<BonusPopupFeature>()->BoundTypes()) _bindingOrder.push_back(type);
    // The infrastructure module: localization, the localized views, the asset loader, the ad
    // services, the banner, the store controller and the call to action.
    std::shared_ptr<InfraFeature> infra = BindFeature<InfraFeature>();
    // Among these names is the localization service that OnInitialized asks for, so leaving the
    // module out would also break that step.
    for (const std::string& type : infra->BoundTypes()) _bindingOrder.push_back(type);
    // The limited offer: the no-ads bundle's popup on its level, its timer and its grant.
    for (const std::string& type : BindFeature<LimitedOfferFeature>()->BoundTypes()) _bindingOrder.push_back(type);
    // Rate-us: the store's review prompt on its level.
    for (const std::string& type : BindFeature<RateUsFeature>()->BoundTypes()) _bindingOrder.push_back(type);
    // The hat shop module: the catalogue, its prices and its loading and saving.
    std::shared_ptr<SkinShopFeature> skinShop = BindFeature<SkinShopFeature>();
    // The names are appended in the order of the modules, so the hat shop's types come after those
    // of the rate-us module and before the vibration manager's.
    for (const std::string& type : skinShop->BoundTypes()) _bindingOrder.push_back(type);
    // The platform's vibration manager (the desktop build is an Android build).
    for (const std::string& type : BindFeature<VibrationFeature>()->BoundTypes()) _bindingOrder.push_back(type);
    // Modules the game leaves out, bound only on the development switch --dormant.
    DormantAdModules::BindRequested(*this);
}

} // namespace Game
