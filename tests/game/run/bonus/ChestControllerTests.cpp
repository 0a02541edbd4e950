/*
 * Follows the chest at the end of a bonus level from its placing to its fireworks, with a fake
 * popup manager and a recorder that notes each event with its time. Loaded places and shows the
 * chest, ArenaReached leads to ChestReached once the way is clear, and FinalKick opens the chest
 * and starts the timed shots and explosions. A restart drops whatever is still waiting. Tests call
 * Start first, then send events and run frames.
 */
#include "game/run/bonus/ChestController.h"

#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "tests/game/run/bonus/BonusTestScene.h"
#include "tests/game/run/support/RunTestContext.h"

#include <gtest/gtest.h>

namespace {

using Game::Events::BonusEvents;
using Game::Events::GameEvents;
using Game::Events::LevelEvents;

class ChestControllerTest : public ::testing::Test {
protected:
    // A method and not a constructor, so that each test can choose its number of fireworks. The
    // order matters: model, settings and chest are ready before the bindings hand them over, and
    // the recorder is added before Loaded so that it hears everything from then on.
    void Start(int fireworks = 3) {
        model->LevelType = Game::LevelType::Bonus;
        model->ActiveArenasData = {Game::ArenaTransformData(Engine::Vector3(0, 0, 50), Engine::Rotation::Euler(0, 90, 0))};
        settings->Position = Engine::Vector3(0, 0, 8);
        settings->FireworksDelay = 0.5f;
        settings->FireworksInterval = 0.2f;
        settings->FireworksLifetime = 0.6f;
        view = BonusTest::BuildChest(fireworks);
        context = Engine::GameObject::Create("context")->AddComponent<RunTest::Context>();
        context->Bindings = [this](RunTest::Context& c) {
            c.BindInstance(model);
            c.BindInstance(settings);
            // Bound under the interface, so the controller talks to the fake. Tests play the
            // player's part by switching its Empty flag.
            c.BindInstance<Corvane::Popups::IPopupsManager, RunTest::FakePopups>(popups);
            c.BindInstance<Game::ChestView, Game::ChestView>(*view);
            c.BindController<Game::ChestController>();
        };
        context->Initialize();
        auto recorder = std::make_shared<RunTest::Recorder>(&heard);
        recorder->Listen(BonusEvents::ChestReached, "ChestReached");
        recorder->Listen(BonusEvents::ChestOpened, "ChestOpened");
        recorder->Listen(GameEvents::FireworksShot, "FireworksShot");
        recorder->Listen(GameEvents::FireworksExplosion, "FireworksExplosion");
        context->Root().AddController(recorder);
        context->DispatchEvent(LevelEvents::Loaded);
    }

    Engine::Runtime runtime;
    std::shared_ptr<Game::GameModel> model = std::make_shared<Game::GameModel>();
    std::shared_ptr<Game::ChestSettings> settings = std::make_shared<Game::ChestSettings>();
    std::shared_ptr<RunTest::FakePopups> popups = std::make_shared<RunTest::FakePopups>();
    Game::ChestView* view = nullptr;
    RunTest::Context* context = nullptr;
    std::vector<RunTest::Heard> heard;
};

TEST_F(ChestControllerTest, StandsAtTheLastArenaInItsFrameAndIsShown) {
    Start();
    // The arena is turned right, so the offset (0, 0, 8) points along +x.
    const Engine::Vector3 position = view->GetTransform().Position();
    EXPECT_NEAR(position.x, 8.0f, 1e-4f);
    EXPECT_NEAR(position.z, 50.0f, 1e-4f);
    EXPECT_NEAR(Engine::Rotation::ToEuler(view->GetTransform().Rotation()).y, 90.0f, 1e-2f);
    EXPECT_EQ(model->ChestPosition, position);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
}

// The large size rules out the upgrade offer, so the hero's state is all that holds the arrival
// back. Ten frames in ArenaReaching give no event; going Idle releases it within two.
TEST_F(ChestControllerTest, ALargeCompanionReachesTheChestOnceNobodyWalksIn) {
    Start();
    BonusTest::AddSquadMonster(*model, Engine::Vector3(0))->Model()->Size = Game::MonsterSize::Large;
    model->HeroState = Game::HeroState::ArenaReaching;
    context->DispatchEvent(GameEvents::ArenaReached);
    runtime.RunFrames(10);
    EXPECT_TRUE(heard.empty());
    model->HeroState = Game::HeroState::Idle;
    runtime.RunFrames(2);
    EXPECT_EQ(RunTest::Names(heard), std::vector<std::string>{"ChestReached"});
    EXPECT_TRUE(popups->Requests.empty());
}

TEST_F(ChestControllerTest, ACompanionThatCanGrowIsOfferedTheUpgradeFirst) {
    Start();
    BonusTest::AddSquadMonster(*model, Engine::Vector3(0));
    // Set before the arrival, so the offer counts as open as soon as it is requested and the
    // controller has to wait for it to close.
    popups->Empty = false;
    context->DispatchEvent(GameEvents::ArenaReached);
    runtime.RunFrames(5);
    EXPECT_EQ(popups->Requests, std::vector<std::string>{"MonstersUpgrade"});
    EXPECT_TRUE(heard.empty());
    popups->Empty = true;
    runtime.RunFrames(2);
    EXPECT_EQ(RunTest::Names(heard), std::vector<std::string>{"ChestReached"});
}

TEST_F(ChestControllerTest, ARestartWhileTheOfferIsOpenDropsTheArrival) {
    Start();
    BonusTest::AddSquadMonster(*model, Engine::Vector3(0));
    popups->Empty = false;
    context->DispatchEvent(GameEvents::ArenaReached);
    runtime.RunFrames(3);
    context->DispatchEvent(LevelEvents::Restart);
    // The offer closes after the restart. An arrival still waiting on it would now send
    // ChestReached, and the ten frames give it time to do so.
    popups->Empty = true;
    runtime.RunFrames(10);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ChestControllerTest, TheFinalKickOpensTheChestThenTheFireworksGoOffInTurn) {
    Start(3);
    runtime.RunFrames(1);
    const float kick = Engine::Time::GameTime();
    context->DispatchEvent(GameEvents::FinalKick);
    runtime.RunFrames(120);
    // Has to be an ASSERT: the loop below indexes seven expected times by the number of heard
    // events, and a longer list would read past the end.
    ASSERT_EQ(RunTest::Names(heard), (std::vector<std::string>{"ChestOpened", "FireworksShot", "FireworksShot", "FireworksShot",
                                                               "FireworksExplosion", "FireworksExplosion",
                                                               "FireworksExplosion"}));
    // Shots at d, d + 0.2, d + 0.4; explosions 0.6 after each.
    const float d = settings->FireworksDelay;
    const float expected[] = {0.0f, d, d + 0.2f, d + 0.4f, d + 0.6f, d + 0.8f, d + 1.0f};
    // The tolerance of 0.02 s is a little more than one frame at 60 a second, about 0.017 s, since
    // an event can only come on a frame.
    for (size_t i = 0; i < heard.size(); ++i) EXPECT_NEAR(heard[i].Time - kick, expected[i], 0.02f) << heard[i].Name << " " << i;
    for (const auto& firework : view->Fireworks()) EXPECT_TRUE(firework.Get()->IsPlaying());
}

TEST_F(ChestControllerTest, NoFireworksMeansOnlyTheOpening) {
    Start(0);
    context->DispatchEvent(GameEvents::FinalKick);
    // One second is twice the fireworks delay, so a shot wrongly sent for an empty list would have
    // been heard.
    runtime.RunFrames(60);
    EXPECT_EQ(RunTest::Names(heard), std::vector<std::string>{"ChestOpened"});
}

TEST_F(ChestControllerTest, ARestartCancelsTheExplosionsStillToCome) {
    Start(3);
    context->DispatchEvent(GameEvents::FinalKick);
    // 36 frames are 0.6 s, between the first shot at 0.5 s and the second at 0.7 s. The restart
    // therefore has both shots and an explosion to cancel.
    runtime.RunFrames(36); // the first shot is out, its explosion not yet
    ASSERT_EQ(RunTest::Count(heard, "FireworksShot"), 1);
    context->DispatchEvent(LevelEvents::Restart);
    runtime.RunFrames(120);
    EXPECT_EQ(RunTest::Count(heard, "FireworksShot"), 1);
    EXPECT_EQ(RunTest::Count(heard, "FireworksExplosion"), 0);
    // The restart ends the show but leaves the chest itself standing.
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
}

// Start has already shown the chest through Loaded, so finding it inactive here is the work of
// switching off the controller.
TEST_F(ChestControllerTest, MadeInactiveItHidesTheChest) {
    Start();
    context->Find<Game::ChestController>()->SetActive(false);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
}

} // namespace
