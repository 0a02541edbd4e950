// The whole game headless: "Main" as the game builds it, from start-up to the first level's
// arena, driven only by a tap on the screen.
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"
#include "framework/popups/IPopupsManager.h"
#include "game/content/main/MainScene.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GameModel.h"
#include "platform/publisher/mediation/SimulatedMediation.h"
#include "platform/publisher/mediation/ZTMediation.h"
#include "tests/game/support/WholeGame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Game;
using namespace Game::Events;

namespace {

class LevelFlowInMainTest : public TestSupport::WholeGameTest {
protected:
    LevelFlowInMainTest() : WholeGameTest("critterhold_flow_main") {}
    void SetUp() override {
        StartGame([] {
            // The game runs the ads over the mediation: here one that is up at once, always fills
            // and plays 10 ms videos that are watched to the end.
            Zentrio::SimulatedMediationOptions ads;
            ads.InitDelay = 0.0;
            ads.FillChance = 1.0;
            ads.LoadLatency = 0.0;
            ads.AdDuration = 0.01;
            Zentrio::ZTMediation::Install(Zentrio::SimulatedMediation::Create(ads));
        });
    }

    // The "[Level] ..." lines, in order.
    std::vector<std::string> LevelLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries())
            if (entry.Type == Engine::LogType::Info && entry.Message.rfind("[Level] ", 0) == 0) lines.push_back(entry.Message);
        return lines;
    }
};

TEST_F(LevelFlowInMainTest, StartUpLoadsTheFirstLevelATapStartsItAndTheHeroReachesTheArena) {
    ASSERT_TRUE(RunUntilLogged("[GameContext] Initialized", 600));
    ASSERT_TRUE(RunUntilLogged("[Level] Loaded", 300));
    EXPECT_EQ(LevelLines(), (std::vector<std::string>{"[Level] Load 1 Regular \"Level_1\"", "[Level] Loaded"}));
    auto model = context->GetInstance<GameModel>();
    EXPECT_EQ(model->LevelState, LevelState::Idle);
    EXPECT_EQ(model->HeroState, HeroState::Idle);
    EXPECT_EQ(model->ActiveArenasData.size(), 1u);
    // Nothing starts by itself.
    runtime.RunFrames(60);
    EXPECT_EQ(model->LevelState, LevelState::Idle);

    TapScreen();
    ASSERT_TRUE(RunUntilLogged("[Level] Started", 2));
    EXPECT_EQ(model->LevelState, LevelState::Gameplay);
    // A second tap during the run starts nothing more.
    TapScreen();

    // 80 units of road at the hero's 9 units a second.
    ASSERT_TRUE(RunUntilLogged("[Level] ArenaReached", 20 * 60)) << model->HeroDistance;
    EXPECT_EQ(LevelLines(), (std::vector<std::string>{"[Level] Load 1 Regular \"Level_1\"", "[Level] Loaded", "[Level] Started",
                                                      "[Level] ArenaReached"}));
    EXPECT_GT(model->HeroDistance, 70.0f);
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

TEST_F(LevelFlowInMainTest, AWonLevelShowsTheWinPopupWhoseClaimLoadsTheNextLevel) {
    context->PopupAnswers().AcceptAll();
    ASSERT_TRUE(RunUntilLogged("[Level] Loaded", 900));
    TapScreen();
    ASSERT_TRUE(RunUntilLogged("[Level] Started", 2));
    auto model = context->GetInstance<GameModel>();
    const int64_t gems = model->GemsBalance;
    model->GemsCounter = 12; // gems picked up on the way
    // The battle and its win come with the squad; here they are dispatched as the battle would.
    context->DispatchEvent(BattleEvents::Started);
    context->DispatchEvent(BattleEvents::RunBattleWin);
    ASSERT_TRUE(RunUntilLogged("[Level] Completed", 10 * 60));
    ASSERT_TRUE(RunUntilLogged("[Level] Next", 60));
    ASSERT_TRUE(RunUntilLogged("[Level] Load 2 Regular \"Level_2\"", 60));
    ASSERT_TRUE(RunUntilLogged("[Level] Loaded", 1));
    EXPECT_GE(model->GemsBalance, gems + 12); // paid through the claim, times the multiplier
    EXPECT_EQ(model->LevelNumber(), 1);
    EXPECT_TRUE(context->GetInstance<Corvane::Popups::IPopupsManager>()->IsEmpty());
}

TEST_F(LevelFlowInMainTest, ADeathOffersTheReviveAndAWatchedVideoRevives) {
    context->PopupAnswers().AcceptAll();
    ASSERT_TRUE(RunUntilLogged("[Level] Loaded", 900));
    TapScreen();
    auto model = context->GetInstance<GameModel>();
    runtime.RunFrames(30);
    context->DispatchEvent(GameEvents::HeroDead, FailType::Saw);
    ASSERT_TRUE(RunUntilLogged("[Level] Failed Saw", 5 * 60));
    EXPECT_EQ(model->LevelState, LevelState::FailedOnTrack);
    // The simulated video runs for 10 ms, then the popup revives the run.
    runtime.RunFrames(10);
    EXPECT_EQ(model->LevelState, LevelState::Gameplay);
    EXPECT_EQ(model->LevelAttempt, 1);
    EXPECT_TRUE(context->GetInstance<Corvane::Popups::IPopupsManager>()->IsEmpty());
}

TEST_F(LevelFlowInMainTest, WithTheInterfaceHiddenAFailureShowsTheFailPopupWhoseTapRestartsAndClearsIt) {
    context->PopupAnswers().AcceptAll();
    ASSERT_TRUE(RunUntilLogged("[Level] Loaded", 900));
    TapScreen();
    auto model = context->GetInstance<GameModel>();
    model->IsEnabledUI = false; // the developer switch for recordings
    runtime.RunFrames(30);
    context->DispatchEvent(GameEvents::HeroDead, FailType::Saw);
    ASSERT_TRUE(RunUntilLogged("[Level] Failed Saw", 10 * 60));
    Engine::GameObject* fail = Engine::GameObject::Find("FailPopup");
    ASSERT_NE(fail, nullptr);
    // The tap comes a frame after the popup shows; the restart clears every popup.
    runtime.RunFrames(3);
    EXPECT_EQ(model->LevelAttempt, 1); // the restart counts the attempt
    EXPECT_FALSE(fail->ActiveSelf());
    EXPECT_TRUE(context->GetInstance<Corvane::Popups::IPopupsManager>()->IsEmpty());
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

} // namespace
