/*
 * Feeds pickups, obstacle hits and level events to the growth bar controller and checks the growth
 * values it publishes and the bar it draws. The controller counts whole steps and publishes steps
 * divided by the number of upgraders in the level; the probe records those values from the Growth
 * event. Load sets that number and clears the record, so the assertions see just what follows the
 * load. The drawn progress trails the published value and needs frames to catch up.
 */
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/run/growth/GrowthBarController.h"
#include "game/run/growth/GrowthBarView.h"
#include "game/shell/events/CollectablesEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "tests/game/run/bigboss/BigBossTestSupport.h"
#include "tests/game/run/growth/GrowthTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Game;
using Events::CollectablesEvents;
using Events::GameEvents;
using Events::LevelEvents;
using Events::MonsterEvents;

namespace {

class GrowthBarControllerTest : public ::testing::Test {
protected:
    GrowthBarControllerTest() {
        settings->_mediumScaleSettings.ValueRange = {0.5f, 0.75f};
        settings->_largeScaleSettings.ValueRange = {0.75f, 1.0f};
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* bar = Engine::GameObject::Create("GrowthBar", &canvas->GetTransform());
        view = bar->AddComponent<GrowthBarView>();
        view->_progressBar = Engine::Handle<Engine::Image>(bar->AddComponent<Engine::Image>());
        controller = std::make_shared<GrowthBarController>(*view, model, settings, upgraders);
        context->Run({controller, probe});
    }
    // A level with that many upgrader pickups, loaded; the values published so far forgotten.
    void Load(int upgraderCount) {
        // The entries are null because the number of pickups is what these tests need. The list
        // must be filled before Loaded is sent.
        upgraders->assign(static_cast<size_t>(upgraderCount), nullptr);
        context->DispatchEvent(LevelEvents::Loaded);
        probe->Values.clear();
    }
    void Receive(CollectableType type, int times = 1) {
        for (int i = 0; i < times; ++i) context->DispatchEvent(CollectablesEvents::Received, type);
    }
    void Hit() { context->DispatchEvent(MonsterEvents::ApplyDamage); }

    // Members are built in the order of declaration: the runtime stands before the context's
    // GameObject, and the model before the probe that takes it.
    Engine::Runtime runtime;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<MonsterGrowthSettings> settings = std::make_shared<MonsterGrowthSettings>();
    std::shared_ptr<std::vector<UpgraderView*>> upgraders = std::make_shared<std::vector<UpgraderView*>>();
    BigBossTest::Context* context = Engine::GameObject::Create("Context")->AddComponent<BigBossTest::Context>();
    GrowthBarView* view = nullptr;
    std::shared_ptr<GrowthBarController> controller;
    std::shared_ptr<GrowthTest::Probe> probe = std::make_shared<GrowthTest::Probe>(model);
};

} // namespace

TEST_F(GrowthBarControllerTest, PickupsStepTheGrowthByTheLevelsUpgradersAndADowngraderStopsAtZero) {
    Load(4);
    EXPECT_EQ(controller->MaximumSize(), 4);
    Receive(CollectableType::Downgrader);
    Receive(CollectableType::Upgrader, 3);
    Receive(CollectableType::Gem); // nothing
    Receive(CollectableType::Downgrader);
    // The first 0 is the downgrader at zero, which still publishes. Three upgraders of a quarter
    // each follow, then one step back from 0.75 to 0.5; the gem leaves no entry.
    EXPECT_EQ(probe->Values, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 0.5f}));
    // No upper bound: more upgraders than the level had push past 1.
    Receive(CollectableType::Upgrader, 3);
    // From 2 steps, three more make 5 of 4.
    EXPECT_EQ(probe->Values.back(), 1.25f);
}

TEST_F(GrowthBarControllerTest, ObstacleHitsKnockOffAShareAndAHitThatLeavesNothingKills) {
    struct Case {
        int Upgraders;
        int Collected;
        float Published; // after one hit
    };
    // A quarter of 4 is one step; at one step or none the hit leaves -1. A quarter of 3 truncates
    // to nothing, so hits change nothing unless the growth is 0 already.
    for (const Case& c : {Case{4, 3, 0.5f}, Case{4, 1, -0.25f}, Case{4, 0, -0.25f}, Case{3, 2, 2.0f / 3.0f},
                          Case{3, 0, -1.0f / 3.0f}}) {
        SCOPED_TRACE(std::to_string(c.Upgraders) + " upgraders, " + std::to_string(c.Collected) + " collected");
        // The load also puts the step count back to zero, so a case does not inherit the -1 left
        // by the one before.
        Load(c.Upgraders);
        Receive(CollectableType::Upgrader, c.Collected);
        Hit();
        EXPECT_FLOAT_EQ(probe->Values.back(), c.Published);
    }
}

TEST_F(GrowthBarControllerTest, ALevelWithoutUpgradersPublishesZeroAndAHitStillKills) {
    Load(0);
    Receive(CollectableType::Upgrader);
    // With no upgraders there is nothing to divide by; the pickup still publishes once, as a plain
    // 0 and not as the result of a division by zero.
    ASSERT_EQ(probe->Values.size(), 1u);
    EXPECT_EQ(probe->Values[0], 0.0f);
    EXPECT_FALSE(std::isnan(probe->Values[0]));
    // A hit with nothing grown leaves -1 steps.
    Load(0);
    Hit();
    // Just the sign matters here, since a negative value is what kills.
    EXPECT_LT(probe->Values.back(), 0.0f);
}

TEST_F(GrowthBarControllerTest, TheEvolveButtonSetsTheBarToTheCompanionsSizeRoundingHalvesToEven) {
    BigBossTest::Body* body = BigBossTest::MakeBody({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    auto companion = std::make_shared<MonsterData>(MonsterType::Cat, body, std::make_shared<MonsterModel>(MonsterType::Cat));
    companion->SetSize(MonsterSize::Medium);
    model->GoodMonsters = {companion};
    Load(5);
    context->DispatchEvent(GameEvents::EvolveButtonPressed);
    // Medium begins at 0.5, and half of 5 upgraders is 2.5 steps, which rounds to the even 2. The
    // published value is the 0.5 itself, not 2/5.
    EXPECT_EQ(probe->Values, std::vector<float>{0.5f});
    EXPECT_EQ(controller->Size(), 2);
    // The next upgrader counts on from there.
    Receive(CollectableType::Upgrader);
    // 3 of 5 gives 0.6; had 2.5 been rounded up to 3, this would be 0.8.
    EXPECT_FLOAT_EQ(probe->Values.back(), 0.6f);
}

TEST_F(GrowthBarControllerTest, TheBarEasesTowardsTheValueAndAReviveFillsItAtOnce) {
    Load(4);
    context->DispatchEvent(LevelEvents::Started);
    EXPECT_TRUE(view->IsShown());
    Receive(CollectableType::Upgrader, 2);
    runtime.RunFrame();
    // 15 per second at 60 frames: a quarter of the way, smoothstepped.
    const float t = 0.25f * 0.25f * (3.0f - 2.0f * 0.25f);
    // The factor is 0.0625 * 2.5 = 0.15625, so the first frame covers about 0.078 of the way to
    // 0.5.
    EXPECT_NEAR(view->Progress(), 0.5f * t, 1e-5f);
    runtime.RunFrames(120);
    EXPECT_NEAR(view->Progress(), 0.5f, 1e-4f);

    context->DispatchEvent(LevelEvents::Revive);
    // No frame runs between the event and this check, so the fill bypasses the easing. The step
    // count jumps to the maximum as well, and later pickups count from there.
    EXPECT_EQ(view->Progress(), 1.0f);
    EXPECT_EQ(probe->Values.back(), 1.0f);
    EXPECT_EQ(controller->Size(), 4);

    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_EQ(view->Progress(), 0.0f);
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(controller->Size(), 0);
}

TEST_F(GrowthBarControllerTest, WithTheInterfaceOffTheBarStaysHidden) {
    // The flag is set before the level is loaded and started; Started would otherwise show the
    // bar.
    model->IsEnabledUI = false;
    Load(4);
    context->DispatchEvent(LevelEvents::Started);
    EXPECT_FALSE(view->IsShown());
}
