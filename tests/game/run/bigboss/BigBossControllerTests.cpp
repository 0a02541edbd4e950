/*
 * Plays the exchange of shots before the duel and checks its timing, its health loss and the
 * caption shown with it. ArenaReached makes the boss controller send BossReached, which the text
 * controller in the same context answers by showing the caption. After the battle delay
 * BattleStarted hides the caption and the shots follow, each with a projectile and an impact,
 * until BattleMiddle hands over to the duel. The tests step through these stages by frames and
 * read the counter between them.
 */
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/run/bigboss/BigBossController.h"
#include "game/run/bigboss/BigBossTextController.h"
#include "game/run/bigboss/BigBossTextView.h"
#include "game/run/bigboss/BigBossView.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/state/MonsterData.h"
#include "tests/game/run/bigboss/BigBossTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Game;
using Events::BigBossEvents;
using Events::GameEvents;
using Events::LevelEvents;

namespace {

// The exchange of shots as the boss plays it, without a body: the monsters factory and service
// only make the boss's body at a load, which these tests leave out.
class BigBossControllerTest : public ::testing::Test {
protected:
    BigBossControllerTest() {
        settings->BattleDelay = 0.5f;
        settings->ShotDuration = 0.2f;
        settings->AttackDelay = 0.15f;
        BigBossTest::Body* body = BigBossTest::MakeBody({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.5f});
        companion = std::make_shared<MonsterData>(MonsterType::Cat, body, std::make_shared<MonsterModel>(MonsterType::Cat));
        // The companion starts at 100 so that the change to a scale of 1 at the arena can be seen;
        // with a start of 1 that check would pass without any rescaling.
        companion->Model()->TotalHealth = 100.0f;
        companion->Model()->SetHealth(100.0f);
        model->GoodMonsters = {companion};
        model->BossPosition = {0.0f, 3.0f, 12.0f};
        view = Engine::GameObject::Create("BigBoss")->AddComponent<BigBossView>();
        for (const auto* event : {&BigBossEvents::BossReached, &BigBossEvents::BattleStarted, &BigBossEvents::Projectile,
                                  &BigBossEvents::Impact, &BigBossEvents::BattleMiddle}) {
            counter->Count(*event);
        }
        controller = std::make_shared<BigBossController>(*view, model, settings, nullptr, nullptr, nullptr, nullptr, nullptr);
        textView = Engine::GameObject::Create("BigBossText")->AddComponent<BigBossTextView>();
        // Puts the caption in its hidden state first, so that finding it shown later means
        // BossReached brought it up.
        textView->PlayHideAnimation();
        text = std::make_shared<BigBossTextController>(*textView, model);
        context->Run({controller, text, counter});
    }
    // Rounds to whole frames at 60 a second, so 0.45 s is 27 frames and 0.55 s is 33, on either
    // side of the 30 frames of the battle delay.
    void RunSeconds(float seconds) { runtime.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Engine::Runtime runtime;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<BigBossSettings> settings = std::make_shared<BigBossSettings>();
    BigBossTest::Context* context = Engine::GameObject::Create("Context")->AddComponent<BigBossTest::Context>();
    MonsterDataPtr companion;
    BigBossView* view = nullptr;
    BigBossTextView* textView = nullptr;
    std::shared_ptr<BigBossController> controller;
    std::shared_ptr<BigBossTextController> text;
    std::shared_ptr<BigBossTest::EventCounter> counter = std::make_shared<BigBossTest::EventCounter>();
};

} // namespace

// The number of exchanges comes from the default of BattleCycles, which the fixture leaves alone;
// a new default changes the counts and the healths here. Each side is hit three times for a
// quarter of its health: 1 - 3 * 0.25 = 0.25.
TEST_F(BigBossControllerTest, ThreeExchangesLeaveBothSidesAtAQuarterAndHandOverToTheDuel) {
    context->DispatchEvent(GameEvents::ArenaReached);
    EXPECT_EQ((*counter)[BigBossEvents::BossReached], 1);
    EXPECT_TRUE(textView->IsShown());
    // Both start the exchange at full health on a scale of 1.
    EXPECT_EQ(companion->Model()->TotalHealth, 1.0f);
    EXPECT_EQ(controller->BossModel()->Health(), 1.0f);
    RunSeconds(0.45f);
    EXPECT_EQ((*counter)[BigBossEvents::BattleStarted], 0);
    RunSeconds(0.1f);
    EXPECT_EQ((*counter)[BigBossEvents::BattleStarted], 1);
    EXPECT_FALSE(textView->IsShown());
    // Six shots of 0.2 s, then the attack delay.
    RunSeconds(6 * 0.2f + 0.3f);
    EXPECT_EQ((*counter)[BigBossEvents::Projectile], 6);
    EXPECT_EQ((*counter)[BigBossEvents::Impact], 6);
    EXPECT_EQ((*counter)[BigBossEvents::BattleMiddle], 1);
    EXPECT_FLOAT_EQ(companion->Model()->Health(), 0.25f);
    EXPECT_FLOAT_EQ(controller->BossModel()->Health(), 0.25f);
}

TEST_F(BigBossControllerTest, WithoutCyclesTheMiddleFollowsTheStartAfterTheAttackDelay) {
    // With no shots the attack delay is all that separates the two events: the start at 0.5 s, the
    // middle at 0.65 s. The checks at 0.55 s and 0.75 s enclose it.
    settings->BattleCycles = 0;
    context->DispatchEvent(GameEvents::ArenaReached);
    RunSeconds(0.55f);
    ASSERT_EQ((*counter)[BigBossEvents::BattleStarted], 1);
    EXPECT_EQ((*counter)[BigBossEvents::BattleMiddle], 0);
    RunSeconds(0.2f);
    EXPECT_EQ((*counter)[BigBossEvents::BattleMiddle], 1);
    EXPECT_EQ((*counter)[BigBossEvents::Projectile], 0);
}

TEST_F(BigBossControllerTest, ARestartStopsTheExchange) {
    context->DispatchEvent(GameEvents::ArenaReached);
    // This is 0.3 s into the exchange, between the start and the last shot, so there is still
    // something to stop.
    RunSeconds(0.8f);
    ASSERT_EQ((*counter)[BigBossEvents::BattleStarted], 1);
    context->DispatchEvent(LevelEvents::Restart);
    // The shots so far are read after the restart and compared with themselves later, so the test
    // does not depend on how many had gone out. The 2 s that follow would have been enough for the
    // rest and the handover.
    const int shots = (*counter)[BigBossEvents::Projectile];
    RunSeconds(2.0f);
    EXPECT_EQ((*counter)[BigBossEvents::Projectile], shots);
    EXPECT_EQ((*counter)[BigBossEvents::BattleMiddle], 0);
}

TEST_F(BigBossControllerTest, TheCaptionStaysHiddenWithTheInterfaceOff) {
    model->IsEnabledUI = false;
    // Sent directly, without the arena, so the caption is tested apart from the exchange.
    context->DispatchEvent(BigBossEvents::BossReached);
    EXPECT_FALSE(textView->IsShown());
}
