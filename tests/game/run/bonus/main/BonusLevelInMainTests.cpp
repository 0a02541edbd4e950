// The whole game headless on the first bonus level: "Main" as the game builds it, the level
// loaded as the level loop gives it, the run started and the chest tapped open with screen taps.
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
#include "game/run/scenery/ChestView.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GameModel.h"
#include "tests/game/run/support/RunTestContext.h"
#include "tests/game/support/WholeGame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Game;
using namespace Game::Events;

namespace {

// Follows the running game on two channels: the log, for the lines about the level's state, and
// the recorded events, for their counts and order.
class BonusLevelInMainTest : public TestSupport::WholeGameTest {
protected:
    BonusLevelInMainTest() : WholeGameTest("critterhold_bonus_main") {}
    void SetUp() override { StartGame(); }

    // Returns at once when the event has already been heard; otherwise runs frames up to the limit
    // and stops at the first one that brings it.
    bool RunUntilHeard(const std::string& name, int maxFrames) {
        for (int i = 0; i < maxFrames && RunTest::Count(heard, name) == 0; ++i) runtime.RunFrame();
        return RunTest::Count(heard, name) > 0;
    }
    // Text for failure messages: the level's own lines plus every entry that is not plain info, so
    // warnings and errors show next to the level's progress.
    std::string LevelLines() const {
        std::string lines;
        for (const auto& entry : log.Entries())
            if (entry.Message.rfind("[Level] ", 0) == 0 || entry.Type != Engine::LogType::Info) lines += entry.Message + "\n";
        return lines;
    }

    std::vector<RunTest::Heard> heard;
};

TEST_F(BonusLevelInMainTest, TheChestIsReachedTappedOpenAndTheLevelWon) {
    context->PopupAnswers().AcceptAll();
    ASSERT_TRUE(RunUntilLogged("[Level] Loaded", 900));
    auto recorder = std::make_shared<RunTest::Recorder>(&heard);
    recorder->Listen(BonusEvents::ChestReached, "ChestReached");
    recorder->Listen(GameEvents::PowerCharged, "PowerCharged");
    recorder->Listen(GameEvents::PowerShot, "PowerShot");
    recorder->Listen(GameEvents::PowerExplosion, "PowerExplosion");
    recorder->Listen(GameEvents::FinalKick, "FinalKick");
    recorder->Listen(BonusEvents::ChestOpened, "ChestOpened");
    recorder->Listen(GameEvents::FireworksShot, "FireworksShot");
    recorder->Listen(LevelEvents::Completed, "Completed");
    // The recorder joins after the start-up level has loaded, so the list holds nothing from that
    // load.
    context->RootController().AddController(recorder);

    // Level 6 of the loop (the seventh the player sees) is its first bonus level.
    auto model = context->GetInstance<GameModel>();
    model->SetDebugLevel(6);
    // Drops the start-up level's lines, which include the same "[Level] Loaded" text awaited
    // below.
    log.Clear();
    context->DispatchEvent(LevelEvents::Load);
    // The debug level counts from 0 and the log from 1, so 6 is logged as 7.
    ASSERT_TRUE(RunUntilLogged("[Level] Load 7 Bonus \"Bonus_1\"", 2)) << LevelLines();
    ASSERT_TRUE(RunUntilLogged("[Level] Loaded", 600)) << LevelLines();
    EXPECT_EQ(model->LevelType, LevelType::Bonus);
    auto* chest = context->GetGameObject().GetComponentInChildren<ChestView>(true);
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->GetGameObject().ActiveInHierarchy());
    // Exact equality: the model must hold the chest's own position, because that is where the
    // novas burst.
    EXPECT_EQ(model->ChestPosition, chest->GetTransform().Position());
    // At least one monster has to exist in either list, since it is the squad that fires the orbs
    // later.
    ASSERT_EQ(model->SquadMonsters.size() + model->GoodMonsters.size() > 0, true);

    TapScreen();
    ASSERT_TRUE(RunUntilLogged("[Level] Started", 2));
    ASSERT_TRUE(RunUntilLogged("[Level] ArenaReached", 20 * 60)) << model->HeroDistance;
    // The companion is offered its upgrade (the stand-in closes it), then the chest is reached.
    ASSERT_TRUE(RunUntilHeard("ChestReached", 10 * 60)) << LevelLines();
    // Nothing recorded may come before it, so no power or shot event is sent on the way to the
    // chest.
    EXPECT_TRUE(RunTest::Names(heard).front() == "ChestReached");
    // Kept for the count below, where one PowerShot is expected per squad monster.
    const size_t squad = model->SquadMonsters.size();
    EXPECT_EQ(squad, 1u); // the companion

    // Taps until the bar is full or its time is up.
    for (int i = 0; i < 600 && RunTest::Count(heard, "PowerCharged") == 0; ++i) TapScreen();
    ASSERT_EQ(RunTest::Count(heard, "PowerCharged"), 1);
    EXPECT_GT(model->Power, 0.0f);
    ASSERT_TRUE(RunUntilHeard("ChestOpened", 5 * 60));
    // Completion is awaited through the log; its recorded event serves the order check further
    // down.
    ASSERT_TRUE(RunUntilLogged("[Level] Completed", 10 * 60)) << LevelLines();
    EXPECT_EQ(model->LevelState, LevelState::Completed);

    const std::vector<std::string> names = RunTest::Names(heard);
    // Gives the place of the first entry with the name, or the list's length when it was not
    // heard.
    auto at = [&names](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_EQ(RunTest::Count(heard, "PowerShot"), static_cast<int>(squad));
    EXPECT_GE(RunTest::Count(heard, "PowerShot"), 1);
    EXPECT_EQ(RunTest::Count(heard, "PowerExplosion"), 1);
    EXPECT_EQ(RunTest::Count(heard, "FinalKick"), 1);
    EXPECT_EQ(RunTest::Count(heard, "ChestOpened"), 1);
    EXPECT_LT(at("ChestReached"), at("PowerCharged"));
    EXPECT_LT(at("PowerCharged"), at("FinalKick"));
    EXPECT_LT(at("FinalKick"), at("ChestOpened"));
    EXPECT_LT(at("ChestOpened"), at("Completed"));
    // The expected number comes from the chest in the scene, so a level with more fireworks needs
    // no change here.
    EXPECT_EQ(RunTest::Count(heard, "FireworksShot"), static_cast<int>(chest->Fireworks().size()));
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "")) << LevelLines();
}

} // namespace
