/*
 * Drives a LevelStateController under a bare context and checks what each event does to the shared
 * GameModel. The fixture puts the controller in the context, a test starts the context and
 * dispatches events, and the assertions read LevelState and LevelAttempt back from the model.
 * Nothing else takes part, so states can be forced by writing to the model between events. The
 * context has to be started before the first event, and whatever a test wants in place at the
 * start, such as the editor flag or a further controller, is set before that.
 */
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "game/run/flow/LevelStateController.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "tests/game/run/flow/FlowTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Game;
using namespace Game::Events;

namespace {

class LevelStateTest : public ::testing::Test {
protected:
    // The editor flag belongs to the application, not to the fixture, so it is put back to false
    // here before each test: with it on, attempts are not counted.
    LevelStateTest() {
        Engine::Application::SetIsEditor(false);
        context = Engine::GameObject::Create("context")->AddComponent<FlowTest::Context>();
        model = std::make_shared<GameModel>();
        context->Add(std::make_shared<LevelStateController>(model));
    }
    // Kept apart from the constructor so that a test can still switch the editor flag or add a
    // controller first.
    void Start() { context->Initialize(); }
    void Dispatch(const Corvane::Essence::CorvaneEvent<>& event) { context->DispatchEvent(event); }

    // Declared first, so it exists before the constructor creates the context's object and is
    // destroyed after the model pointer is released.
    Engine::Runtime runtime;
    FlowTest::Context* context = nullptr;
    std::shared_ptr<GameModel> model;
};

struct Transition {
    const char* Name;
    // A function rather than an event, because HeroDead carries a FailType while the other events
    // in the table carry nothing.
    std::function<void(Corvane::Essence::ContextBase&)> Dispatch;
    LevelState Before;
    LevelState After;
};

TEST_F(LevelStateTest, EachEventSetsItsStateFromAnyOther) {
    // Revive has two rows because its result depends on the failure it follows: FailedInBattle
    // goes back to Battle, FailedOnTrack to Gameplay.
    const Transition table[] = {
        {"Loaded", [](auto& c) { c.DispatchEvent(LevelEvents::Loaded); }, LevelState::Completed, LevelState::Idle},
        {"Started", [](auto& c) { c.DispatchEvent(LevelEvents::Started); }, LevelState::Idle, LevelState::Gameplay},
        {"GymArenaWin", [](auto& c) { c.DispatchEvent(BattleEvents::GymArenaWin); }, LevelState::Battle, LevelState::Gameplay},
        {"BattleStarted", [](auto& c) { c.DispatchEvent(BattleEvents::Started); }, LevelState::Gameplay, LevelState::Battle},
        {"BigBossStarted", [](auto& c) { c.DispatchEvent(BigBossEvents::BattleStarted); }, LevelState::Gameplay, LevelState::Battle},
        {"Win", [](auto& c) { c.DispatchEvent(BattleEvents::Win); }, LevelState::Battle, LevelState::BattleWin},
        {"BigBossWin", [](auto& c) { c.DispatchEvent(BigBossEvents::BattleWin); }, LevelState::Battle, LevelState::BattleWin},
        {"BattleFailed", [](auto& c) { c.DispatchEvent(BattleEvents::Failed); }, LevelState::Battle, LevelState::FailedInBattle},
        {"BigBossFailed", [](auto& c) { c.DispatchEvent(BigBossEvents::BattleFailed); }, LevelState::Battle, LevelState::FailedInBattle},
        {"HeroDead", [](auto& c) { c.DispatchEvent(GameEvents::HeroDead, FailType::Saw); }, LevelState::Gameplay, LevelState::FailedOnTrack},
        {"ReviveInBattle", [](auto& c) { c.DispatchEvent(LevelEvents::Revive); }, LevelState::FailedInBattle, LevelState::Battle},
        {"ReviveOnTrack", [](auto& c) { c.DispatchEvent(LevelEvents::Revive); }, LevelState::FailedOnTrack, LevelState::Gameplay},
        {"Restart", [](auto& c) { c.DispatchEvent(LevelEvents::Restart); }, LevelState::FailedOnTrack, LevelState::Idle},
        {"Completed", [](auto& c) { c.DispatchEvent(LevelEvents::Completed); }, LevelState::Battle, LevelState::Completed},
        // A won running battle changes nothing: the state stays Battle through the win sequence.
        {"RunBattleWin", [](auto& c) { c.DispatchEvent(BattleEvents::RunBattleWin); }, LevelState::Battle, LevelState::Battle},
    };
    Start();
    for (const Transition& row : table) {
        // The state is written directly, so a row does not depend on the result of the row before
        // it.
        model->LevelState = row.Before;
        row.Dispatch(*context);
        EXPECT_EQ(model->LevelState, row.After) << row.Name;
    }
}

TEST_F(LevelStateTest, AttemptsCountRestartsAndRevivesUntilTheNextLoad) {
    Start();
    // A leftover count, so that the zero after the load proves a reset and not just the initial
    // value.
    model->LevelAttempt = 5;
    Dispatch(LevelEvents::Loaded);
    EXPECT_EQ(model->LevelAttempt, 0);
    Dispatch(LevelEvents::Started);
    context->DispatchEvent(GameEvents::HeroDead, FailType::Axe);
    Dispatch(LevelEvents::Revive);
    Dispatch(LevelEvents::Restart);
    // The death adds nothing by itself: Revive makes it 1 and Restart makes it 2. Completing the
    // level below leaves the 2 in place, and the next load clears it.
    EXPECT_EQ(model->LevelAttempt, 2);
    Dispatch(LevelEvents::Started);
    Dispatch(LevelEvents::Completed);
    EXPECT_EQ(model->LevelAttempt, 2);
    Dispatch(LevelEvents::Loaded);
    EXPECT_EQ(model->LevelAttempt, 0);
}

TEST_F(LevelStateTest, TheEditorDoesNotCountAttempts) {
    Engine::Application::SetIsEditor(true);
    Start();
    Dispatch(LevelEvents::Restart);
    Dispatch(LevelEvents::Revive);
    EXPECT_EQ(model->LevelAttempt, 0);
    Engine::Application::SetIsEditor(false);
}

// A controller of lower priority beside it already sees the new state.
class StateProbe : public Corvane::Essence::Controller {
public:
    StateProbe(std::shared_ptr<GameModel> model, std::vector<LevelState>* seen) {
        // The callback keeps the model alive but holds a plain pointer to the vector, which must
        // outlive the dispatches.
        AddListener(LevelEvents::Started, Corvane::Signals::Callback<>([model, seen] { seen->push_back(model->LevelState); }));
    }
};

TEST_F(LevelStateTest, ControllersOfLowerPriorityHearTheNewState) {
    std::vector<LevelState> seen;
    // Added before it, but heard after it: the root orders its children by priority.
    context->Root().AddController(std::make_shared<StateProbe>(model, &seen), 0);
    Start();
    Dispatch(LevelEvents::Started);
    // One entry, already Gameplay: had the probe run first, it would have recorded the state from
    // before Started.
    EXPECT_EQ(seen, std::vector<LevelState>{LevelState::Gameplay});
}

} // namespace
