// One level of the whole game with its own battle, as the runner's event log records it: the
// order of the level's events from its load to the next load, and a battle lost once, revived
// with the simulated video and won.
#include "tests/game/devtools/runner/GameRun.h"

#include "framework/context/Controller.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/settings/gameplay/BattleSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/shell/state/MonsterData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace RunnerTests;

namespace {

// The frame stamp of a log entry ("<frame> <entry>").
long FrameOf(const std::string& entry) { return std::stol(entry.substr(0, entry.find(' '))); }

// The squad of the first battle is left with next to no health, so the enemies' first shots end
// it; the revive brings it back whole. The attempt counter is read when the level completes.
class FrailFirstSquad : public Corvane::Essence::Controller {
public:
    explicit FrailFirstSquad(Game::GameContext& context) : _model(context.GetInstance<Game::GameModel>()) {
        using namespace Game::Events;
        ReviveDelay = context.GetInstance<Game::BattleSettings>()->ReviveDelay;
        AddListener(BattleEvents::Started, [this] {
            if (_battles++ > 0) return;
            for (const Game::MonsterDataPtr& monster : _model->SquadMonsters)
                if (monster) monster->Model()->SetHealth(0.01f);
        });
        AddListener(LevelEvents::Completed, [this] { AttemptAtCompletion = _model->LevelAttempt; });
    }
    static inline int AttemptAtCompletion = -1;
    static inline float ReviveDelay = -1.0f;

private:
    std::shared_ptr<Game::GameModel> _model;
    int _battles = 0;
};

} // namespace

TEST(LevelEventOrderTest, ARegularLevelRunsFromItsLoadThroughTheBattleAndTheWinToTheNextLoad) {
    DataFolder data("order");
    const GameRun run = RunGame({"--levels", "1", "--seed", "1", "--input", "bot", "--ads-fill", "1", "--data-dir", data.Text()},
                                RealBattle);
    ASSERT_EQ(run.ExitCode, 0);
    ASSERT_EQ(run.Lines.size(), 2u) << ::testing::PrintToString(run.Lines);
    EXPECT_NE(run.Lines[0].find("type=Regular outcome=win"), std::string::npos) << run.Lines[0];

    // Each step is found after the one before it; the popup request is the runner being asked.
    const char* order[] = {
        " LevelEvents.Load",         " LevelEvents.Clear",          " LevelEvents.Cleared",
        " LevelEvents.PreLoaded",    " LevelEvents.Loaded",         " LevelEvents.Started",
        " GameEvents.ArenaReached",  " BattleEvents.Started",       " BattleEvents.RunBattleWin",
        " GameEvents.ShowInterstitial", " LevelEvents.PreCompleted", " answer Win accept",
        " LevelEvents.Completed",    " LevelEvents.Next",           " LevelEvents.Load",
    };
    int at = 0;
    for (const char* step : order) {
        const int found = run.Find(step, at);
        ASSERT_GE(found, 0) << "no" << step << " after entry " << at << ": " << ::testing::PrintToString(run.Log);
        at = found + 1;
    }
    // Nothing of a failure in between.
    EXPECT_FALSE(run.Logged("LevelEvents.Failed"));
    EXPECT_FALSE(run.Logged("BattleEvents.Failed"));
    // One battle only, and the clear of the old level comes before the new one's build.
    const int firstBattle = run.Find(" BattleEvents.Started");
    EXPECT_EQ(run.Find(" BattleEvents.Started", firstBattle + 1), -1);
}

TEST(LevelEventOrderTest, ABattleLostOnceIsRevivedWithTheVideoStartsAgainAfterTheDelayAndIsWon) {
    DataFolder data("revive");
    FrailFirstSquad::AttemptAtCompletion = -1;
    const GameRun run = RunGame({"--levels", "1", "--seed", "1", "--input", "bot", "--revive", "--ads-fill", "1", "--data-dir",
                                 data.Text()},
                                RealBattle, nullptr, [](Game::GameContext& context) {
                                    context.RootController().AddController(std::make_shared<FrailFirstSquad>(context));
                                });
    ASSERT_EQ(run.ExitCode, 0);
    ASSERT_EQ(run.Lines.size(), 2u) << ::testing::PrintToString(run.Lines);
    EXPECT_NE(run.Lines[0].find("outcome=win"), std::string::npos) << run.Lines[0];

    const int started = run.Find(" BattleEvents.Started");
    const int failed = run.Find(" BattleEvents.Failed", started);
    const int levelFailed = run.Find(" LevelEvents.Failed RegularFight", failed);
    const int answered = run.Find(" answer Revive accept", failed);
    const int revived = run.Find(" LevelEvents.Revive", answered);
    const int again = run.Find(" BattleEvents.Started", revived);
    const int won = run.Find(" BattleEvents.RunBattleWin", again);
    const int completed = run.Find(" LevelEvents.Completed", won);
    ASSERT_GE(started, 0);
    ASSERT_GT(failed, started) << ::testing::PrintToString(run.Log);
    ASSERT_GT(levelFailed, failed);
    ASSERT_GT(answered, failed);
    ASSERT_GT(revived, answered);
    ASSERT_GT(again, revived) << ::testing::PrintToString(run.Log);
    ASSERT_GT(won, again);
    ASSERT_GT(completed, won);
    EXPECT_FALSE(run.Logged("LevelEvents.Restart"));

    // The battle starts again once the revive delay has passed (frames of 1/60 s), not at once.
    ASSERT_GT(FrailFirstSquad::ReviveDelay, 0.0f);
    const long delayFrames = static_cast<long>(std::floor(FrailFirstSquad::ReviveDelay * 60.0 + 1e-6));
    EXPECT_GE(FrameOf(run.Log[again]) - FrameOf(run.Log[revived]), delayFrames);
    EXPECT_LE(FrameOf(run.Log[again]) - FrameOf(run.Log[revived]), delayFrames + 3);
    // The revive counts as an attempt.
    EXPECT_EQ(FrailFirstSquad::AttemptAtCompletion, 1);
}
