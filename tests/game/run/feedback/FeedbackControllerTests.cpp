/*
 * Checks which vibration pattern the controller plays for each game event. A table pairs events
 * with the one pattern expected; the loop sends each row through the context and compares the
 * recorded history. The other tests cover the player's vibration setting and the throttle on
 * counter ticks. Those ticks are mostly sent by calling the controller directly, because the event
 * itself has an effect on iOS only.
 */
#include "game/run/feedback/FeedbackController.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/CollectablesEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/events/features/BadgesEvents.h"
#include "game/shell/events/features/ChestRoomEvents.h"
#include "game/shell/events/features/SkinTeasingEvents.h"
#include "game/shell/events/features/WordsEvents.h"
#include "game/shell/startup/App.h"
#include "tests/game/run/feedback/FeedbackTestContext.h"

#include <string>
#include <vector>

using namespace FeedbackTest;
using namespace Game;
using namespace Game::Events;
using Game::Controllers::Gameplay::FeedbackController;

namespace {

class FeedbackControllerTest : public FeedbackTestBase {
protected:
    FeedbackControllerTest() {
        Start<FeedbackController>();
        controller = Find<FeedbackController>();
        EXPECT_NE(controller, nullptr);
    }
    // Borrowed from the context's root controller, which holds it among its children; the fixture
    // must not delete it.
    FeedbackController* controller = nullptr;
};

// One table entry: Send fires the event on a context, Expected is the single pattern that must
// follow, and Name only labels a failure.
struct Row {
    std::string Name;
    std::function<void(FeedbackContext&)> Send;
    VibrationType Expected;
};

// T is deduced from both the event and the value, so the two must agree exactly: 2.5f fits a float
// event, a plain 2.5 would not compile. The event is held by reference, which works because it
// outlives the rows, while the value is copied since the argument is gone by the time the row is
// sent.
template <class T>
std::function<void(FeedbackContext&)> With(const Corvane::Essence::CorvaneEvent<T>& event, T value) {
    return [&event, value](FeedbackContext& context) { context.DispatchEvent(event, value); };
}
std::function<void(FeedbackContext&)> Plain(const Corvane::Essence::CorvaneEvent<>& event) {
    return [&event](FeedbackContext& context) { context.DispatchEvent(event); };
}

} // namespace

TEST_F(FeedbackControllerTest, EveryRowPlaysItsPattern) {
    const std::vector<Row> rows{
        {"ChestRoom.ChestOpened", Plain(ChestRoomEvents::ChestOpened), VibrationType::Double},
        {"ChestRoom.BestPrizeCollected", Plain(ChestRoomEvents::BestPrizeCollected), VibrationType::Triple},
        {"Collectables.Thrown", With(CollectablesEvents::Thrown, CollectableType::Egg), VibrationType::Heavy},
        {"Collectables.Received", With(CollectablesEvents::Received, CollectableType::Gem), VibrationType::Medium},
        {"Battle.Failed", Plain(BattleEvents::Failed), VibrationType::HeavyTriple},
        {"Game.Click", Plain(GameEvents::Click), VibrationType::Medium},
        {"Game.FinalKick", Plain(GameEvents::FinalKick), VibrationType::Double},
        {"Game.Confetti", Plain(GameEvents::Confetti), VibrationType::Double},
        {"Game.FireworksShot", Plain(GameEvents::FireworksShot), VibrationType::Medium},
        {"Game.FireworksExplosion", Plain(GameEvents::FireworksExplosion), VibrationType::Double},
        {"Game.HeroDamaged", With(GameEvents::HeroDamaged, HeroDamageSource{}), VibrationType::Double},
        {"Game.HeroDead", With(GameEvents::HeroDead, FailType{}), VibrationType::HeavyTriple},
        {"Game.LastWallBroken", Plain(GameEvents::LastWallBroken), VibrationType::HeavyTriple},
        {"Game.MultiplierReached", With(GameEvents::MultiplierReached, 2.5f), VibrationType::Heavy},
        {"Game.PowerCharge", Plain(GameEvents::PowerCharge), VibrationType::Heavy},
        {"Game.PowerCharged", Plain(GameEvents::PowerCharged), VibrationType::Triple},
        {"Game.Upgrade", With(GameEvents::Upgrade, UpgradeType::Power), VibrationType::Triple},
        {"Game.WallCollided", Plain(GameEvents::WallCollided), VibrationType::HeavyTriple},
        {"Monster.Activated", Plain(MonsterEvents::Activated), VibrationType::Triple},
        {"Monster.Attack", Plain(MonsterEvents::Attack), VibrationType::Normal},
        {"Monster.Upgrade", Plain(MonsterEvents::Upgrade), VibrationType::Triple},
        {"Monster.Downgrade", Plain(MonsterEvents::Downgrade), VibrationType::Triple},
        {"BigBoss.PowerCharge", Plain(BigBossEvents::PowerCharge), VibrationType::Medium},
        {"BigBoss.Projectile", Plain(BigBossEvents::Projectile), VibrationType::Normal},
        {"Badges.Shown", Plain(BadgesEvents::Shown), VibrationType::Triple},
        {"SkinTeasing.SkinCollected", With(SkinTeasingEvents::SkinCollected, std::shared_ptr<SkinData>()), VibrationType::Triple},
        {"Words.LetterCollected", Plain(WordsEvents::LetterCollected), VibrationType::Triple},
    };
    // Adding or removing a row fails here until this number is changed with it.
    EXPECT_EQ(rows.size(), 27u);
    for (const Row& row : rows) {
        // Without the clear, the history would still hold the patterns of the rows before.
        // Comparing the whole history also catches an event that vibrates twice.
        vibrations->Clear();
        row.Send(*context);
        EXPECT_EQ(vibrations->History(), (std::vector<VibrationType>{row.Expected})) << row.Name;
    }

    // Events without a row stay silent.
    vibrations->Clear();
    Dispatch(GameEvents::MeterPassed);
    Dispatch(MonsterEvents::Collected);
    EXPECT_EQ(vibrations->TotalCount(), 0u);
}

TEST_F(FeedbackControllerTest, NothingVibratesWithVibrationOff) {
    SetVibration(false);
    Dispatch(GameEvents::Click);
    Dispatch(GameEvents::HeroDead, FailType{});
    // Called directly so that the setting is tested against the tick on every platform, not just
    // on iOS.
    controller->OnCounterTick();
    EXPECT_EQ(vibrations->TotalCount(), 0u);
    SetVibration(true);
    Dispatch(GameEvents::Click);
    // A count of 1 shows that the new setting applies at once and that nothing held back while it
    // was off is played later.
    EXPECT_EQ(vibrations->TotalCount(), 1u);
}

// Counter ticks are heard on iOS only; their throttle lets at most 15 a second through.
TEST_F(FeedbackControllerTest, CounterTicksVibrateAtMostFifteenTimesASecond) {
    Dispatch(GameEvents::CounterTick);
    // Off iOS the event must leave no trace, which is why the rest of the test calls OnCounterTick
    // itself.
    EXPECT_EQ(vibrations->TotalCount(), App::IsIOS ? 1u : 0u);
    vibrations->Clear();

    runtime.SetFrameDelta(0.05);
    // On iOS the tick above has just used up the throttle; this pause opens it again, so the
    // series starts the same way on every platform.
    runtime.RunFrames(4); // 0.2 s of real time
    std::vector<bool> played;
    // Fifteen a second means at least 1/15 s, about 0.067 s, between taps. With 0.05 s frames the
    // tick after a tap comes too early and the one at 0.1 s passes, so every second tick plays: 4
    // of 8.
    for (int i = 0; i < 8; ++i) {
        const uint64_t before = vibrations->TotalCount();
        controller->OnCounterTick();
        played.push_back(vibrations->TotalCount() > before);
        runtime.RunFrame();
    }
    EXPECT_EQ(played, (std::vector<bool>{true, false, true, false, true, false, true, false}));
    EXPECT_EQ(vibrations->Count(VibrationType::Light), 4u);

    // A burst within one frame: one tap.
    runtime.RunFrames(2);
    vibrations->Clear();
    // No frame runs inside this loop, so the clock stands still and only the first call gets
    // through.
    for (int i = 0; i < 5; ++i) controller->OnCounterTick();
    EXPECT_EQ(vibrations->TotalCount(), 1u);
}
