/*
 * Checks the prices, earn amounts and availability answers of a SkinShopEconomyService that runs
 * over real upgrade and multiplier services. The fixture shares the player model, the upgrade
 * settings and the shop settings with the service by pointer, so a test changes a field and the
 * next call works with the new value. Expected amounts come partly from the formula, recomputed
 * through the same GetBasePrice, and partly from numbers worked out by hand.
 */
#include "engine/json/JsonFieldReader.h"
#include "game/features/skinshop/SkinShopEconomyService.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

class SkinShopEconomyTest : public ::testing::Test {
protected:
    // The hand-worked amounts depend on these values: level L has the multiplier 1 + 0.1 x L, so
    // level 12 costs 100 x 2.2 = 220.
    void SetUp() override {
        upgradesSettings->MinBaseMultiplier = 1.0f;
        upgradesSettings->MultiplierStep = 0.1f;
        upgradesSettings->TotalMultipliers = 11;
        upgradesSettings->PowerPriceBase = 100.0f;
    }
    // Members are built in declaration order, so the model and upgrade settings must stay above
    // the services that take them. The settings are still unfilled at that point; SetUp writes
    // into the same object afterwards.
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<UpgradesSettings> upgradesSettings = std::make_shared<UpgradesSettings>();
    std::shared_ptr<UpgradesService> upgrades = std::make_shared<UpgradesService>(
        model, upgradesSettings, std::make_shared<MultiplierService>(model, upgradesSettings));
    std::shared_ptr<SkinShopSettings> settings = std::make_shared<SkinShopSettings>();
    SkinShopEconomyService service{model, upgrades, settings};
};

} // namespace

TEST_F(SkinShopEconomyTest, APriceScalesTheUpgradeBasePriceOfTwelveLevelsPerListPosition) {
    settings->BasePriceMultiplier = 1.3f;
    for (int position : {0, 1, 3, 7}) {
        const int64_t base = upgrades->GetBasePrice(12 * (position + 1));
        // The single-precision product, truncated.
        const auto expected = static_cast<int64_t>(1.3f * static_cast<float>(base));
        EXPECT_EQ(service.GetSkinPrice(position), expected) << position;
    }
    // Position 0 is priced from upgrade level 12 (multiplier 2.2), position 3 from level 48 (5.8).
    settings->BasePriceMultiplier = 1.0f;
    EXPECT_EQ(service.GetSkinPrice(0), 220);
    EXPECT_EQ(service.GetSkinPrice(3), 580);
}

TEST_F(SkinShopEconomyTest, TheProductIsTakenInSinglePrecisionThenRounded) {
    // A base of 1001 (the power price of a level) times 0.5 is 500.5: 500 before rounding.
    upgradesSettings->PowerPriceBase = 1001.0f;
    // With no step the multiplier is 1 at each level, so the base price equals PowerPriceBase
    // itself.
    upgradesSettings->MultiplierStep = 0.0f;
    settings->BasePriceMultiplier = 0.5f;
    ASSERT_EQ(upgrades->GetBasePrice(12), 1001);
    EXPECT_EQ(service.GetSkinPrice(0), 500);
    settings->RoundRule = Corvane::Formatters::LongRoundingRule({{100, 100}});
    EXPECT_EQ(service.GetSkinPrice(0), 500);
    settings->BasePriceMultiplier = 0.7f;
    EXPECT_EQ(service.GetSkinPrice(0), 700); // 700.7 truncated to 700, already round
    // Where single and double precision part: 0.1f x 16777217 is not the double product.
    upgradesSettings->PowerPriceBase = 16777217.0f;
    // Rounding is switched off again so that the bare truncated product is compared.
    settings->RoundRule = {};
    settings->BasePriceMultiplier = 0.1f;
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so the setting already
    // carries 16777216.
    const float product = 0.1f * static_cast<float>(upgrades->GetBasePrice(12));
    EXPECT_EQ(service.GetSkinPrice(0), static_cast<int64_t>(product));
}

TEST_F(SkinShopEconomyTest, TheEarnAmountScalesThePriceOfTheCurrentPowerLevel) {
    settings->EarnGemsMultiplier = 2.5f;
    model->PowerLevel = 6;
    EXPECT_EQ(service.GetEarnAmount(), static_cast<int64_t>(2.5f * static_cast<float>(upgrades->GetBasePrice())));
    EXPECT_EQ(service.GetEarnAmount(), 400); // 160 x 2.5
}

TEST_F(SkinShopEconomyTest, APurchaseNeedsMoreGemsThanThePriceAndVideosNeedNoVip) {
    // The comparison is strict: a balance equal to the price is refused.
    const std::pair<int64_t, bool> cases[] = {{499, false}, {500, false}, {501, true}};
    for (const auto& [balance, available] : cases) {
        model->GemsBalance = balance;
        EXPECT_EQ(service.IsPurchaseAvailable(SkinType::Hat, 500), available) << balance;
    }
    EXPECT_TRUE(service.IsVideoAvailable());
    std::vector<Engine::JsonFieldIssue> issues;
    // The flag is set by reading JSON into the PlayerStateData part of the model. The assertion
    // after it shows that the field arrived before the video answer is judged.
    Engine::ReadJsonFieldByField(Engine::ParseJson(R"({"_isVipSubscription": true})", "test"),
                                 static_cast<PlayerStateData&>(*model), issues);
    ASSERT_TRUE(model->IsVipSubscription());
    EXPECT_FALSE(service.IsVideoAvailable());
}
