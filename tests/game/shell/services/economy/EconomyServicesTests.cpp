/*
 * Checks the multiplier, price and reward arithmetic on one shared game model. Each test sets up
 * the power level, and where needed the squad and power, and the multiplier service turns these
 * into a range and a target. Prices, rewards and the chest room figure are computed by classes
 * that hold that service, so a change to its arithmetic can move their expected numbers too.
 */
#include "engine/core/Log.h"
#include "game/shell/services/economy/ChestRoomMultiplierProvider.h"
#include "game/shell/services/economy/RewardsService.h"
#include "game/shell/services/economy/UpgradesService.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With these values a level's multiplier is 1.0 + 0.1 x level, and 11 multipliers span ten
        // steps, a width of 1.0. The worked numbers in the tests rest on both.
        settings->MinBaseMultiplier = 1.0f;
        settings->MultiplierStep = 0.1f;
        settings->TotalMultipliers = 11;
        settings->PowerPriceBase = 100.0f;
    }
    void AddSquad(MonsterSize size, MonsterState state) {
        auto monster = std::make_shared<MonsterModel>(MonsterType::Unknown);
        monster->Size = size;
        monster->State = state;
        model->SquadMonsters.push_back(std::make_shared<MonsterData>(MonsterType::Unknown, nullptr, monster));
    }
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<UpgradesSettings> settings = std::make_shared<UpgradesSettings>();
    // Must stay declared after model and settings, because members are initialised in declaration
    // order and this one is built from both.
    std::shared_ptr<MultiplierService> multiplier = std::make_shared<MultiplierService>(model, settings);
};

} // namespace

TEST_F(EconomyTest, MultiplierRangeAndTargetAtHighPowerLevel) {
    model->PowerLevel = 15;
    model->SetMaxSquadSize(2);
    AddSquad(MonsterSize::Small, MonsterState::Running);
    AddSquad(MonsterSize::Small, MonsterState::Running);
    // Level 15 gives 1.0 + 15 x 0.1 = 2.5 as the top, and the bottom lies ten steps lower at 1.5.
    EXPECT_FLOAT_EQ(multiplier->GetMaxTargetMultiplier(), 2.5f);
    EXPECT_FLOAT_EQ(multiplier->GetMaxMultiplier(), 2.5f);
    EXPECT_FLOAT_EQ(multiplier->GetMinMultiplier(), 1.5f);
    // Power picks a point in the range, which then lands on a 0.1 step: 0.44 gives 1.5 + 0.44 =
    // 1.94, so 1.9. A power of 7 is held at the top. The squad is full and alive, so it does not
    // reduce the power.
    const std::pair<float, float> powers[] = {{0.5f, 2.0f}, {0.44f, 1.9f}, {0.0f, 1.5f}, {1.0f, 2.5f}, {7.0f, 2.5f}};
    for (const auto& [power, target] : powers) {
        model->Power = power;
        EXPECT_FLOAT_EQ(multiplier->GetTargetMultiplier(), target) << power;
    }
    EXPECT_FLOAT_EQ(multiplier->GetPreviousMultiplier(2.5f), 2.4f);
    EXPECT_FLOAT_EQ(ChestRoomMultiplierProvider(multiplier).GetMultiplier(), 2.5f);
}

TEST_F(EconomyTest, LowPowerLevelUsesTheBaseRange) {
    model->PowerLevel = 3;
    model->SetMaxSquadSize(3);
    for (int i = 0; i < 3; ++i) AddSquad(MonsterSize::Small, MonsterState::Battle);
    model->Power = 1.0f;
    // Level 3 allows a target of only 1.3, but the range keeps its full ten steps and so runs from
    // 1.0 to 2.0.
    EXPECT_FLOAT_EQ(multiplier->GetMaxTargetMultiplier(), 1.3f);
    EXPECT_FLOAT_EQ(multiplier->GetMaxMultiplier(), 2.0f);
    EXPECT_FLOAT_EQ(multiplier->GetMinMultiplier(), 1.0f);
    // Full power would point at 2.0, and the level's limit holds it to 1.3.
    EXPECT_FLOAT_EQ(multiplier->GetTargetMultiplier(), 1.3f);
    EXPECT_FLOAT_EQ(ChestRoomMultiplierProvider(multiplier).GetMultiplier(), 1.3f);
}

TEST_F(EconomyTest, EffectivePowerBySquadOrCompanion) {
    model->Power = 0.9f;
    model->SetMaxSquadSize(3);
    AddSquad(MonsterSize::Medium, MonsterState::Battle);
    AddSquad(MonsterSize::Small, MonsterState::DeadOnBattle);
    AddSquad(MonsterSize::Small, MonsterState::DeadOnTrack); // only battle deaths count against
    // One of three monsters died in battle, so the power is 0.9 x 2/3 = 0.6.
    EXPECT_FLOAT_EQ(multiplier->GetPower(), 0.6f);
    model->LevelType = LevelType::Boss; // companion mode: by the first monster's size
    EXPECT_NEAR(multiplier->GetPower(), 0.6f, 1e-6f);
    // Small counts for one third, Medium for two thirds and Large for the whole 0.9. The battle
    // death in the squad no longer lowers the result.
    model->SquadMonsters.front()->SetSize(MonsterSize::Small);
    EXPECT_FLOAT_EQ(multiplier->GetPower(), 0.3f);
    model->SquadMonsters.front()->SetSize(MonsterSize::Large);
    EXPECT_FLOAT_EQ(multiplier->GetPower(), 0.9f);
}

TEST_F(EconomyTest, PowerPricesAreFloatProductsTruncatedThenRounded) {
    UpgradesService upgrades(model, settings, multiplier);
    // 1.4f x 100 is 140 in float (139 in double).
    EXPECT_EQ(upgrades.GetPowerPrice(4), 140);
    // The price is the base times the level's multiplier, so level 15 costs 100 x 2.5 = 250.
    const std::pair<int, int64_t> prices[] = {{0, 100}, {1, 110}, {3, 130}, {10, 200}, {15, 250}};
    for (const auto& [level, price] : prices) EXPECT_EQ(upgrades.GetPowerPrice(level), price) << level;

    // The service reads the settings on each call, so changes made after its construction take
    // effect at once.
    settings->PowerPriceBase = 1000.0f;
    settings->RoundRule = Corvane::Formatters::LongRoundingRule({{1000, 100}});
    EXPECT_EQ(upgrades.GetPowerPrice(4), 1400);
    EXPECT_EQ(upgrades.GetPowerPrice(5), 1500);
    settings->RoundRule = Corvane::Formatters::LongRoundingRule({{1000, 1000}});
    EXPECT_EQ(upgrades.GetPowerPrice(15), 2000); // 2500: the half goes to the even multiple

    // Calls without a level use the model's current power level, and calls with one ignore it.
    model->PowerLevel = 5;
    EXPECT_EQ(upgrades.GetPowerPrice(), upgrades.GetPowerPrice(5));
    EXPECT_EQ(upgrades.GetBasePrice(), upgrades.GetPowerPrice(5));
    EXPECT_EQ(upgrades.GetBasePrice(7), upgrades.GetPowerPrice(7));
    EXPECT_EQ(upgrades.GetUpgradePrice(UpgradeType::Power), upgrades.GetPowerPrice(5));
    EXPECT_EQ(upgrades.GetUpgradePrice(UpgradeType::Power, 8), upgrades.GetPowerPrice(8));
    EXPECT_EQ(upgrades.GetUpgradePrice(UpgradeType::Unknown), 0);
    EXPECT_EQ(upgrades.GetUpgradePrice(UpgradeType::Unknown, 8), 0);
}

TEST_F(EconomyTest, PrintValuesLogsAHundredLevels) {
    UpgradesService upgrades(model, settings, multiplier);
    // The capture has to exist before PrintValues runs, or the warnings would not be counted.
    Engine::LogCapture log;
    upgrades.PrintValues();
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 100);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Level 4: 140, Multiplier: 1.4"));
}

TEST_F(EconomyTest, LevelRewardsAndWinPopupData) {
    model->PowerLevel = 15;
    model->SetMaxSquadSize(2);
    AddSquad(MonsterSize::Small, MonsterState::Battle);
    AddSquad(MonsterSize::Small, MonsterState::Battle);
    // Both squad places are filled by living monsters, so 0.44 is used unreduced.
    model->Power = 0.44f; // target 1.9
    model->GemsCounter = 37;
    model->LevelType = LevelType::Regular;
    RewardsService rewards(model, multiplier);
    // The product is 37 gems x 1.9.
    EXPECT_EQ(rewards.GetDefaultLevelRewards(), 70); // 70.3 truncated
    // This multiplier is separate from the 1.9 target and is not yet applied to the rewards: 37 x
    // 2.0 would be 74.
    EXPECT_EQ(rewards.GetMultiplier(), 2.0f);
    const WinPopupData data = rewards.GetWinPopupData();
    EXPECT_EQ(data.LevelNumber, model->LevelNumber());
    EXPECT_EQ(data.LevelType, LevelType::Regular);
    EXPECT_EQ(data.Multiplier, 2.0f);
    EXPECT_EQ(data.Rewards, 70);
    EXPECT_EQ(data.IsAdsAvailable, model->IsAdsAvailable());
    model->GemsCounter = 0;
    // No gems means no reward; there is no minimum payout.
    EXPECT_EQ(rewards.GetDefaultLevelRewards(), 0);
}
