/*
 * Takes a WallsController through a bonus level and checks where its walls stand, when they show
 * and which of them can stop the boss. The fixture binds settings, a multiplier service and the
 * walls' root, then dispatches Loaded, so each fixture test begins with five hidden walls in
 * place. From there Win raises them, FinalKick switches on the colliders above the earned
 * multiplier, and Restart hides everything. The arming rule is also tested alone, without a
 * context.
 */
#include "game/run/walls/WallsController.h"

#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/shell/assets/ObjectTemplates.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "tests/game/run/support/RunTestContext.h"

#include <gtest/gtest.h>

namespace {

using Game::WallsController;
using Game::WallView;
using Game::Events::BattleEvents;
using Game::Events::GameEvents;
using Game::Events::LevelEvents;

// The margin lies between 0.00005 and 0.0002. A wall that equals the target, or exceeds it by no
// more than rounding noise, must stay unarmed, so 2.00005 against 2.0 is false and 2.0002 is true.
TEST(WallsArming, AWallStopsTheBossOnlyAboveTheTargetByTheMargin) {
    struct Case {
        float Wall, Target;
        bool Armed;
    } cases[] = {{2.5f, 2.0f, true}, {2.0f, 2.0f, false}, {2.00005f, 2.0f, false}, {2.0002f, 2.0f, true}, {1.5f, 2.0f, false}};
    for (const Case& c : cases) EXPECT_EQ(WallsController::IsArmed(c.Wall, c.Target), c.Armed) << c.Wall << " vs " << c.Target;
}

class WallsControllerTest : public ::testing::Test {
protected:
    WallsControllerTest() {
        Game::ObjectTemplates::Register("Tests/Wall", [](Engine::GameObject& root) {
            auto* main = root.AddComponent<Engine::BoxCollider>();
            main->SetTrigger(true);
            root.AddComponent<WallView>()->_mainCollider = Engine::Handle<Engine::Collider>(main);
        });
        settings->WallPrefab = Game::TemplateRef("Tests/Wall");
        settings->TotalWalls = 5;
        // Walls stand 4 apart, starting one step from the root, so the five sit at 4, 8, 12, 16
        // and 20.
        settings->WallsSpacing = 4.0f;
        settings->WallHeight = 2.0f;
        settings->ShowWallDuration = 0.25f;
        settings->ShowWallDelay = 0.1f;
        settings->ArenaOffset = Engine::Vector3(0, 0, 10);
        // The best multiplier 3 in steps of 0.5; half the power earns 2.
        upgrades->TotalMultipliers = 5;
        // Five multipliers from 1.0 in steps of 0.5 end at 1.0 + 4 × 0.5 = 3.0, and a power of 0.5
        // falls halfway between, at 2.0.
        upgrades->MinBaseMultiplier = 1.0f;
        upgrades->MultiplierStep = 0.5f;
        model->PowerLevel = 4;
        model->LevelType = Game::LevelType::Bonus;
        model->CompanionSize = Game::MonsterSize::Large;
        model->Power = 0.5f;
        // The quarter turn about y makes a mistake visible: an offset added without the arena's
        // rotation would end at z = 60 and leave x at 0.
        model->ActiveArenasData = {Game::ArenaTransformData(Engine::Vector3(0, 0, 50), Engine::Rotation::Euler(0, 90, 0))};
        root = Engine::GameObject::Create("Walls")->AddComponent<Game::WallsView>();
        context = Engine::GameObject::Create("context")->AddComponent<RunTest::Context>();
        context->Bindings = [this](RunTest::Context& c) {
            c.BindInstance(model);
            c.BindInstance(settings);
            // The service is built on the same model object that is bound above, so the earned
            // multiplier follows from the Power set in this fixture.
            c.BindInstance(std::make_shared<Game::MultiplierService>(model, upgrades));
            c.BindInstance<Game::WallsView, Game::WallsView>(*root);
            c.BindController<WallsController>();
        };
        context->Initialize();
        walls = context->Find<WallsController>();
        auto recorder = std::make_shared<RunTest::Recorder>(&heard);
        recorder->Listen(GameEvents::MultiplierReached, "MultiplierReached");
        recorder->Listen(GameEvents::WallBreak, "WallBreak");
        context->Root().AddController(recorder);
        // Sent last, because the controller has to be initialised before it can hear the event.
        context->DispatchEvent(LevelEvents::Loaded);
    }
    ~WallsControllerTest() override { Engine::Resources::Reset(); }

    Engine::Runtime runtime;
    std::shared_ptr<Game::GameModel> model = std::make_shared<Game::GameModel>();
    std::shared_ptr<Game::WallsSettings> settings = std::make_shared<Game::WallsSettings>();
    std::shared_ptr<Game::UpgradesSettings> upgrades = std::make_shared<Game::UpgradesSettings>();
    Game::WallsView* root = nullptr;
    RunTest::Context* context = nullptr;
    WallsController* walls = nullptr;
    std::vector<RunTest::Heard> heard;
};

// Walls and root are checked separately because ActiveSelf reads an object's own flag: a hidden
// root alone would not make its walls report false.
TEST_F(WallsControllerTest, TheWallsStandAlongTheRootBehindTheArenaAndWaitHidden) {
    ASSERT_EQ(walls->Walls().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(walls->Walls()[i]->GetTransform().LocalPosition().z, 4.0f * float(i + 1)) << i;
        EXPECT_FALSE(walls->Walls()[i]->GetGameObject().ActiveSelf()) << i;
    }
    // The arena turned right: the offset points along +x.
    const Engine::Vector3 at = root->GetTransform().Position();
    // The offset (0, 0, 10) turned by 90 degrees becomes (10, 0, 0), and added to the arena at (0,
    // 0, 50) it gives (10, 0, 50).
    EXPECT_NEAR(at.x, 10.0f, 1e-4f);
    EXPECT_NEAR(at.z, 50.0f, 1e-4f);
    EXPECT_FALSE(root->GetGameObject().ActiveSelf());
}

TEST_F(WallsControllerTest, AWonBattleRaisesThemFarthestFirstWithFallingMultipliers) {
    // No frame runs between this and the next checks, so the farthest wall must show at once while
    // its neighbour still waits for its delay.
    context->DispatchEvent(BattleEvents::Win);
    EXPECT_TRUE(root->GetGameObject().ActiveSelf());
    EXPECT_TRUE(walls->Walls()[4]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(walls->Walls()[3]->GetGameObject().ActiveSelf());
    // With 0.1 s between starts, the fifth wall begins at 0.4 s and is up at 0.65 s, well within
    // these frames.
    runtime.RunFrames(90);
    // Listed from nearest to farthest. The walls rise in the opposite order, so the first one up
    // carries 3.0 and the last 1.0.
    const float expected[] = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(walls->Walls()[i]->Multiplier(), expected[i]) << i;
        EXPECT_TRUE(walls->Walls()[i]->GetGameObject().ActiveSelf()) << i;
        EXPECT_NEAR(walls->Walls()[i]->GetTransform().LocalPosition().y, 0.0f, 1e-5f) << i;
    }
    // The final kick arms only the walls above the earned 2.
    context->DispatchEvent(GameEvents::FinalKick);
    // The wall at index 2 carries exactly the earned 2.0 and stays off, since arming needs a value
    // above the target.
    const bool armed[] = {false, false, false, true, true};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(walls->Walls()[i]->_mainCollider.Get()->IsEnabled(), armed[i]) << i;
    // The boss breaking a wall reports its multiplier.
    walls->Walls()[3]->Triggered.Invoke(*walls->Walls()[3]);
    EXPECT_EQ(RunTest::Names(heard), (std::vector<std::string>{"MultiplierReached", "WallBreak"}));
}

TEST_F(WallsControllerTest, ARestartDuringTheRiseHidesEveryWallAndStopsIt) {
    context->DispatchEvent(BattleEvents::Win);
    runtime.RunFrames(3);
    const float midway = walls->Walls()[4]->GetTransform().LocalPosition().y;
    // Confirms that the wall is still below its final height of 0. After a finished rise, the
    // check that it stops would prove nothing.
    ASSERT_LT(midway, 0.0f);
    context->DispatchEvent(LevelEvents::Restart);
    for (WallView* wall : walls->Walls()) EXPECT_FALSE(wall->GetGameObject().ActiveSelf());
    EXPECT_FALSE(root->GetGameObject().ActiveSelf());
    runtime.RunFrames(60);
    // Exact equality is meant: the restart must leave the height untouched, neither finishing the
    // rise nor moving the wall back.
    EXPECT_EQ(walls->Walls()[4]->GetTransform().LocalPosition().y, midway);
    // The nearest wall is the last in line to rise, so its staying hidden shows that the waiting
    // starts are cancelled along with the running one.
    EXPECT_FALSE(walls->Walls()[0]->GetGameObject().ActiveSelf());
}

} // namespace
