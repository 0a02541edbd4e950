/*
 * Sends growth values to the growth controller and checks the companion's size, scale, highlight
 * and death. A value that leaves the range of the current size makes the controller send Upgrade
 * or Downgrade; the probe answers inside that dispatch by changing the companion's size, so the
 * scale can then be taken from the new size's range. Changes within a size are eased over frames,
 * and an effect cooldown runs on the same frames. The settings' own thresholds and scale formula
 * are tested without the controller.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/growth/MonsterGrowthController.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "tests/game/run/bigboss/BigBossTestSupport.h"
#include "tests/game/run/growth/GrowthTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Game;
using Events::BigBossEvents;
using Events::LevelEvents;
using Events::MonsterEvents;

namespace {

class MonsterGrowthControllerTest : public ::testing::Test {
protected:
    MonsterGrowthControllerTest() {
        settings->EffectCooldown = 0.5f;
        settings->EffectDuration = 0.4f;
        settings->EffectValue = 0.8f;
        // The first pair is the range of growth values, the second the range of scales it maps to.
        // The ranges meet end to end, so 0.5 and 0.75 are the borders between sizes.
        settings->_smallScaleSettings = {{0.0f, 0.5f}, {0.8f, 1.0f}};
        settings->_mediumScaleSettings = {{0.5f, 0.75f}, {1.0f, 1.2f}};
        settings->_largeScaleSettings = {{0.75f, 1.0f}, {1.2f, 1.5f}};
        body = BigBossTest::MakeBody({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        companion = std::make_shared<MonsterData>(MonsterType::Cat, body, std::make_shared<MonsterModel>(MonsterType::Cat));
        companion->Model()->State = MonsterState::Running;
        // The companion is the front of GoodMonsters, which is also where the probe looks; it has
        // to be there before Loaded is sent.
        model->GoodMonsters = {companion};
        controller = std::make_shared<MonsterGrowthController>(model, settings);
        context->Run({controller, probe});
        context->DispatchEvent(LevelEvents::Loaded);
    }
    void Grow(float value) { context->DispatchEvent(MonsterEvents::Growth, value); }
    float Scale() const { return body->GetTransform().LocalScale().x; }
    // The added half rounds to the nearest frame, so a product just under a whole number does not
    // lose one: 0.4 seconds gives 24 frames.
    void RunSeconds(float seconds) { runtime.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Engine::Runtime runtime;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<MonsterGrowthSettings> settings = std::make_shared<MonsterGrowthSettings>();
    BigBossTest::Context* context = Engine::GameObject::Create("Context")->AddComponent<BigBossTest::Context>();
    BigBossTest::Body* body = nullptr;
    MonsterDataPtr companion;
    std::shared_ptr<MonsterGrowthController> controller;
    std::shared_ptr<GrowthTest::Probe> probe = std::make_shared<GrowthTest::Probe>(model);
};

} // namespace

TEST(MonsterGrowthSettings, ThresholdsAndScalesBySize) {
    MonsterGrowthSettings settings;
    settings._smallScaleSettings = {{0.0f, 0.5f}, {0.8f, 1.0f}};
    settings._mediumScaleSettings = {{0.5f, 0.75f}, {1.0f, 1.2f}};
    settings._largeScaleSettings = {{0.75f, 1.0f}, {1.2f, 1.5f}};
    // The upper border belongs to the next size: exactly 0.5 upgrades a small monster, 0.49 does
    // not. Large has no size above it, so no value upgrades it.
    EXPECT_TRUE(settings.IsUpgradeAvailable(MonsterSize::Small, 0.5f));
    EXPECT_FALSE(settings.IsUpgradeAvailable(MonsterSize::Small, 0.49f));
    EXPECT_TRUE(settings.IsUpgradeAvailable(MonsterSize::Medium, 0.75f));
    EXPECT_FALSE(settings.IsUpgradeAvailable(MonsterSize::Large, 5.0f));
    // Downgrading needs a value below the size's own lower border, and Small has nothing below it
    // even at -1.
    EXPECT_TRUE(settings.IsDowngradeAvailable(MonsterSize::Large, 0.74f));
    EXPECT_TRUE(settings.IsDowngradeAvailable(MonsterSize::Medium, 0.49f));
    EXPECT_FALSE(settings.IsDowngradeAvailable(MonsterSize::Small, -1.0f));
    EXPECT_EQ(settings.GetBarProgress(MonsterSize::Medium), 0.5f);
    // 0.25 is halfway through 0 to 0.5, so the scale is halfway from 0.8 to 1.0.
    EXPECT_FLOAT_EQ(settings.GetMonsterScale(MonsterSize::Small, 0.25f), 0.9f);
    // Not clamped: a value beyond the range extrapolates.
    EXPECT_FLOAT_EQ(settings.GetMonsterScale(MonsterSize::Large, 1.25f), 1.8f);
}

TEST_F(MonsterGrowthControllerTest, CrossingAThresholdUpgradesAndScalesAtOnceThroughTheCooldown) {
    Grow(0.6f);
    EXPECT_EQ(probe->Upgrades, 1);
    EXPECT_EQ(companion->Size(), MonsterSize::Medium);
    EXPECT_EQ(model->CompanionSize, MonsterSize::Medium);
    // Measured in the new size's range: 0.6 is 0.4 of the way from 0.5 to 0.75, so 1.0 + 0.4 * 0.2
    // = 1.08. No frame has run, so the scale was set and not eased.
    EXPECT_FLOAT_EQ(Scale(), 1.08f);
    EXPECT_TRUE(controller->IsEffectCooldown());
    EXPECT_EQ(controller->HighlightCount(), 0);
    // A further rise within the cooldown scales at once as well, without a highlight.
    RunSeconds(0.2f);
    Grow(0.7f);
    EXPECT_FLOAT_EQ(Scale(), 1.16f);
    EXPECT_EQ(controller->HighlightCount(), 0);
    // 0.6 seconds in all have now passed, more than the 0.5 of the cooldown. The rise to 0.7 did
    // not start it afresh.
    RunSeconds(0.4f);
    EXPECT_FALSE(controller->IsEffectCooldown());
}

TEST_F(MonsterGrowthControllerTest, WithinASizeTheScaleEasesAndTheHighlightTakesTheColourOfTheChange) {
    Grow(0.25f);
    EXPECT_EQ(probe->Upgrades, 0);
    EXPECT_EQ(controller->HighlightCount(), 1);
    EXPECT_EQ(controller->LastHighlightColor(), settings->UpgradeColor);
    EXPECT_FLOAT_EQ(controller->TargetScale(), 0.9f);
    EXPECT_EQ(Scale(), 1.0f); // eased, not set
    runtime.RunFrame();
    EXPECT_LT(Scale(), 1.0f);
    EXPECT_GT(Scale(), 0.9f);
    RunSeconds(2.0f);
    EXPECT_NEAR(Scale(), 0.9f, 1e-4f);
    // Still inside Small, but lower than the last value, so the colour follows the direction of
    // the change and not a change of size.
    Grow(0.1f);
    EXPECT_EQ(controller->LastHighlightColor(), settings->DowngradeColor);
}

TEST_F(MonsterGrowthControllerTest, ADownwardCrossingDowngrades) {
    Grow(0.8f);
    // 0.8 is past both borders, yet one value moves the companion by one size; the same value has
    // to come again to reach Large.
    ASSERT_EQ(companion->Size(), MonsterSize::Medium);
    RunSeconds(0.6f);
    Grow(0.8f);
    ASSERT_EQ(companion->Size(), MonsterSize::Large);
    RunSeconds(0.6f);
    // 0.6 is below Large's lower border of 0.75 but not below Medium's 0.5, so one step down is
    // right.
    Grow(0.6f);
    EXPECT_EQ(probe->Downgrades, 1);
    EXPECT_EQ(companion->Size(), MonsterSize::Medium);
    EXPECT_FLOAT_EQ(Scale(), 1.08f);
}

TEST_F(MonsterGrowthControllerTest, ANegativeValueKillsTheCompanionOnTheTrack) {
    Grow(-0.25f);
    EXPECT_EQ(companion->State(), MonsterState::DeadOnTrack);
    EXPECT_EQ(probe->Dying, 1);
    EXPECT_EQ(probe->CompanionDying, 1);
    context->DispatchEvent(BigBossEvents::BattleFailed);
    EXPECT_EQ(companion->State(), MonsterState::DeadOnBattle);
    // The failed battle reports the death again with a new state, while CompanionDying stays with
    // the death on the track.
    EXPECT_EQ(probe->Dying, 2);
    EXPECT_EQ(probe->CompanionDying, 1);
}

TEST_F(MonsterGrowthControllerTest, ALoadOrRestartPutsTheCompanionBackAndWithoutOneAValueOnlyWarns) {
    Grow(0.6f);
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_EQ(model->CompanionSize, MonsterSize::Small);
    EXPECT_EQ(Scale(), 1.0f);

    model->GoodMonsters.clear();
    context->DispatchEvent(LevelEvents::Loaded);
    Engine::LogCapture log;
    Grow(0.3f);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "There is no MonsterData"));
    // The one upgrade is from the first value of the test; without a companion nothing is sent.
    EXPECT_EQ(probe->Upgrades, 1);
}
