// The whole game headless: the HUD's buttons by build mode and level, tapped through the engine's
// input at their centres on the screen, so the hit-testing of the canvas layers is part of it.
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/UiSystem.h"
#include "framework/popups/IPopupsManager.h"
#include "game/content/hud/HudContent.h"
#include "game/content/main/MainScene.h"
#include "game/content/views/CanvasView.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/services/monsters/MonstersService.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GameModel.h"
#include "game/shell/state/GemsChangeData.h"
#include "game/ui/hud/counters/RewardViews.h"
#include "game/ui/popups/level/WinPopupView.h"
#include "game/shell/data/PopupData.h"
#include "game/ui/hud/HudButtonView.h"
#include "game/ui/hud/LoaderView.h"
#include "game/ui/hud/MonstersButtonView.h"
#include "tests/game/support/WholeGame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>

using namespace Game;
using namespace Game::Events;

namespace {

class EventCounter : public Corvane::Essence::Controller {
public:
    EventCounter() {
        AddListener(GameEvents::Click, Corvane::Signals::Callback<>([this] { ++Clicks; }));
        AddListener(GameEvents::SettingsClicked, Corvane::Signals::Callback<>([this] { ++SettingsClicks; }));
        AddListener(LevelEvents::Restart, Corvane::Signals::Callback<>([this] { ++Restarts; }));
        AddListener(LevelEvents::Started, Corvane::Signals::Callback<>([this] { ++Starts; }));
    }
    int Starts = 0;
    int Clicks = 0;
    int SettingsClicks = 0;
    int Restarts = 0;
};

class HudInMainTest : public TestSupport::WholeGameTest {
protected:
    HudInMainTest() : WholeGameTest("critterhold_hud_main_" + std::to_string(std::hash<std::string>{}(TestSupport::CurrentTestName()))) {}
    void Start(std::optional<App::Mode> mode) {
        StartGame([mode] {
            if (mode) App::SetMode(*mode);
        });
        ASSERT_TRUE(RunUntilLogged("[Level] Loaded", 900));
        counter = std::make_shared<EventCounter>();
        context->RootController().AddController(counter);
        Settle();
    }
    // Long enough for every show and hide tween.
    void Settle() { runtime.RunFrames(30); }
    // A pointer down and up at the centre of an element on the screen (the canvas is an overlay:
    // its world space is screen pixels).
    static Engine::Vector2 CentreOf(const HudButtonView& view) {
        Engine::Vector3 corners[4];
        Engine::RectTransform::Of(view.Button()->GetGameObject()).GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    template <class T>
    T& View() {
        return *context->GetInstance<T>();
    }
    static bool Shown(const Engine::Component& view) { return view.GetGameObject().ActiveInHierarchy(); }
    void Dispatch(const Corvane::Essence::CorvaneEvent<>& event) { context->RootController().ProcessEvent(event); }
    // The level number the player sees is this + 1; the buttons read it at the next restart.
    void PlayLevel(int levelNumber) {
        auto model = context->GetInstance<GameModel>();
        while (model->LevelNumber() < levelNumber) model->IncreaseLevelNumber();
        Dispatch(LevelEvents::Restart);
        Settle();
    }
    void TapCanvas() {
        TapAt({270.0f, 300.0f});
        Settle();
    }

    std::shared_ptr<EventCounter> counter;
};

TEST_F(HudInMainTest, ALoadedLevelShowsTheSettingsButtonOverTheTapZoneAndATapOnItIsAClickNotAStart) {
    Start(std::nullopt);
    EXPECT_EQ(App::CurrentMode(), App::Mode::Production);
    auto& settings = View<SettingsButtonView>();
    EXPECT_TRUE(Shown(settings));
    EXPECT_FALSE(Shown(View<MonstersButtonView>())); // the first level: not yet
    EXPECT_FALSE(Shown(View<RestartButtonView>()));
    EXPECT_FALSE(Shown(View<NoAdsButtonView>()));
    EXPECT_FALSE(Shown(View<LoaderView>()));
    EXPECT_TRUE(context->GetInstance<CanvasView>()->IsButtonShown());

    TapAt(CentreOf(settings));
    EXPECT_EQ(counter->Clicks, 1);
    EXPECT_EQ(counter->SettingsClicks, 0); // release builds open the popup instead
    EXPECT_FALSE(log.Contains(Engine::LogType::Info, "[Level] Started"));
    // The click opens "Settings".
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "\"Settings\""));
    EXPECT_FALSE(context->GetInstance<Corvane::Popups::IPopupsManager>()->IsEmpty());
    context->GetInstance<Corvane::Popups::IPopupsManager>()->Clear();

    TapCanvas();
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[Level] Started"));
    EXPECT_FALSE(Shown(settings));
    EXPECT_FALSE(Shown(View<RestartButtonView>())); // never in a production build
    EXPECT_EQ(counter->Clicks, 1);                  // the tap zone is no kit button
}

// (mode, level number, interface on)
class HudButtonsByModeAndLevel : public HudInMainTest,
                                 public ::testing::WithParamInterface<std::tuple<App::Mode, int, bool>> {};

TEST_P(HudButtonsByModeAndLevel, ShowTheButtonsTheBuildAndTheLevelAllow) {
    const auto [mode, level, ui] = GetParam();
    Start(mode);
    auto model = context->GetInstance<GameModel>();
    model->IsEnabledUI = ui;
    PlayLevel(level);
    const bool dev = mode == App::Mode::Development || mode == App::Mode::DevelopmentNoAds;

    // Before the run: settings always, monsters from the third level with the interface on.
    EXPECT_TRUE(Shown(View<SettingsButtonView>()));
    EXPECT_EQ(Shown(View<MonstersButtonView>()), ui && level >= 2);
    EXPECT_FALSE(Shown(View<RestartButtonView>()));
    TapAt(CentreOf(View<SettingsButtonView>()));
    EXPECT_EQ(counter->SettingsClicks, dev ? 1 : 0);
    // Release builds opened "Settings": a tap while it fades in is the popup's, so close it first.
    context->GetInstance<Corvane::Popups::IPopupsManager>()->Clear();
    Settle();

    TapCanvas();
    ASSERT_TRUE(log.Contains(Engine::LogType::Info, "[Level] Started"));
    EXPECT_FALSE(Shown(View<SettingsButtonView>()));
    EXPECT_FALSE(Shown(View<MonstersButtonView>()));
    auto& restart = View<RestartButtonView>();
    ASSERT_EQ(Shown(restart), dev);
    if (!dev) return;
    // With the interface off it is there, invisible, and still restarts the level.
    auto* group = restart.GetComponent<Engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->GetAlpha(), ui ? 1.0f : 0.0f);
    const int restarts = counter->Restarts;
    TapAt(CentreOf(restart));
    EXPECT_EQ(counter->Restarts, restarts + 1);
    Settle();
    EXPECT_FALSE(Shown(restart));
    EXPECT_TRUE(context->GetInstance<CanvasView>()->IsButtonShown());
}

INSTANTIATE_TEST_SUITE_P(Builds, HudButtonsByModeAndLevel,
                         ::testing::Values(std::make_tuple(App::Mode::Production, 0, true),
                                           std::make_tuple(App::Mode::Production, 2, true),
                                           std::make_tuple(App::Mode::Production, 2, false),
                                           std::make_tuple(App::Mode::PreProduction, 3, true),
                                           std::make_tuple(App::Mode::Development, 1, true),
                                           std::make_tuple(App::Mode::Development, 2, false),
                                           std::make_tuple(App::Mode::DevelopmentNoAds, 5, true)));

TEST_F(HudInMainTest, TheMonstersBadgeCountsMonstersWaitingToBeBoughtAndGoesWithTheLastOne) {
    Start(std::nullopt);
    PlayLevel(2);
    auto& view = View<MonstersButtonView>();
    ASSERT_TRUE(Shown(view));
    EXPECT_FALSE(view._indicator->ActiveSelf());
    auto monsters = context->GetInstance<MonstersService>();
    MonsterType waiting = MonsterType::Unknown;
    for (MonsterType type : monsters->GetUnlockQueue())
        if (!monsters->IsMonsterOwned(type)) {
            waiting = type;
            break;
        }
    ASSERT_NE(waiting, MonsterType::Unknown);
    monsters->SetMonsterState(waiting, MonsterProgressState::Unlocked);
    Dispatch(MonsterEvents::Unlocked);
    EXPECT_TRUE(view._indicator->ActiveSelf());
    EXPECT_EQ(view._indicatorText->Text(), std::to_string(monsters->GetUnlockedMonstersCount()));
    monsters->SetMonsterState(waiting, MonsterProgressState::Owned);
    Dispatch(MonsterEvents::Unlocked);
    EXPECT_FALSE(view._indicator->ActiveSelf());
    // A tap opens the monsters popup: the collection shows over the level.
    TapAt(CentreOf(view));
    EXPECT_EQ(counter->Clicks, 1);
    Settle();
    Engine::GameObject* collection = Engine::GameObject::Find("MonstersPopup");
    ASSERT_NE(collection, nullptr);
    EXPECT_TRUE(collection->ActiveInHierarchy());
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
    EXPECT_FALSE(log.Contains(Engine::LogType::Info, "[Level] Started"));
}

TEST_F(HudInMainTest, TheLayersStackHudBarsPopupsAndLoadersAboveTheTapZone) {
    Start(std::nullopt);
    auto canvas = context->GetInstance<CanvasView>();
    Engine::Transform& root = canvas->GetTransform();
    auto index = [&](const char* name) {
        for (int i = 0; i < root.ChildCount(); ++i)
            if (root.GetChild(i)->GetGameObject().Name() == name) return i;
        return -1;
    };
    EXPECT_EQ(index("TapZone"), 0);
    EXPECT_EQ(index(HudContent::HudLayerName), 1);
    EXPECT_EQ(index(HudContent::HealthBarsLayerName), 2);
    EXPECT_EQ(index(HudContent::PopupsLayerName), root.ChildCount() - 3);
    EXPECT_EQ(index(HudContent::RewardsLayerName), root.ChildCount() - 2);
    EXPECT_EQ(index(HudContent::LoaderLayerName), root.ChildCount() - 1);
    EXPECT_EQ(&canvas->HealthBarsLayer()->GetTransform(), root.GetChild(2));
    // The loader veil takes the taps meant for what lies under it.
    View<LoaderView>().PlayShowAnimation();
    Settle();
    TapAt(CentreOf(View<SettingsButtonView>()));
    TapCanvas();
    EXPECT_EQ(counter->Clicks, 0);
    EXPECT_FALSE(log.Contains(Engine::LogType::Info, "[Level] Started"));
    View<LoaderView>().PlayHideAnimation();
    Settle();
    EXPECT_FALSE(Shown(View<LoaderView>()));
    TapCanvas();
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[Level] Started"));
}

TEST_F(HudInMainTest, EveryHudLabelHasItsTextFromTheTable) {
    Start(std::nullopt);
    // The shipped table's English (upper-cased by the text views).
    auto caption = [&](const HudButtonView& view) {
        const Engine::Label* label = nullptr;
        view.GetGameObject().ForEachComponentInChildren<Engine::Label>(true, [&](Engine::Label& l) {
            if (!label && l.GetGameObject().Name() != "Count") label = &l;
        });
        return label ? label->Text() : std::string();
    };
    EXPECT_EQ(caption(View<SettingsButtonView>()), "SETTINGS");
    EXPECT_EQ(caption(View<MonstersButtonView>()), "MONSTERS");
    EXPECT_EQ(caption(View<RestartButtonView>()), "RESTART");
}

// The buttons pop in again at each restart (scale from 0, no input until the pop ends); a tap on
// one meanwhile used to reach the tap zone behind it and start the run.
TEST_F(HudInMainTest, ATapOnAButtonWhileItPopsInIsNoStart) {
    Start(std::nullopt);
    PlayLevel(3); // the monsters button too
    const Engine::Vector2 settings = CentreOf(View<SettingsButtonView>());
    const Engine::Vector2 monsters = CentreOf(View<MonstersButtonView>());
    ASSERT_TRUE(Shown(View<MonstersButtonView>()));
    for (Engine::Vector2 point : {settings, monsters}) {
        SCOPED_TRACE(point.x);
        TapCanvas();
        ASSERT_EQ(counter->Starts, 1);
        Dispatch(LevelEvents::Restart);
        runtime.RunFrame();
        ASSERT_TRUE(View<SettingsButtonView>().IsShowing());
        TapAt(point);
        Settle();
        EXPECT_EQ(counter->Starts, 1);
        EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
        context->GetInstance<Corvane::Popups::IPopupsManager>()->Clear();
        Settle();
        counter->Starts = 0;
    }
}

// A claim in "Win" sends its gems flying from the claim button to the balance: they are drawn
// over the popup, not hidden under it.
TEST_F(HudInMainTest, TheClaimedGemsFlyOverTheWinPopup) {
    Start(std::nullopt);
    auto popups = context->GetInstance<Corvane::Popups::IPopupsManager>();
    WinPopupData data(0, LevelType::Regular, 2.0f, 40, false);
    popups->ShowPopup("Win", Engine::AnyRef::Box(data));
    Settle();
    WinPopupView& win = View<WinPopupView>();
    ASSERT_TRUE(Shown(win));
    context->GetInstance<PlayerStateData>()->IncreaseGemsCount(
        GemsIncreasedData(40, Engine::Vector3(270.0f, 300.0f, 0.0f), GemsChangerGroupType::Core, GemsChangerId::Win));
    runtime.RunFrames(5);
    auto canvas = context->GetInstance<CanvasView>();
    const std::vector<Engine::UiTreeEntry> entries = Engine::UiTree::Collect(*canvas->_canvas);
    int lastOfPopup = -1, firstGem = -1;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        Engine::Transform& t = entries[i].Target->GetTransform();
        if (t.IsChildOf(win.GetTransform())) lastOfPopup = i;
        if (firstGem < 0 && entries[i].Target->GetComponentInParent<RewardParticleView>()) firstGem = i;
    }
    ASSERT_GE(lastOfPopup, 0);
    ASSERT_GE(firstGem, 0) << "no gem in flight";
    EXPECT_GT(firstGem, lastOfPopup);
}

} // namespace
