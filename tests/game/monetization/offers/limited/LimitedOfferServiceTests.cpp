/*
 * Checks the offer's rules without any popup: when it is available, which monster, hats and gems
 * it gives, and how its timer and pending mark are stored. Restarts are played by building a
 * second service over the same model, catalogue and preferences, so what the new one knows must
 * come from those. Time moves when a test advances the frozen clock.
 */
#include "engine/storage/PlayerPrefs.h"
#include "game/shell/utils/DateTimeUtil.h"
#include "tests/game/monetization/offers/limited/LimitedOfferTestSupport.h"

#include <gtest/gtest.h>

using namespace Game;
using namespace LimitedOfferTests;

namespace {

class LimitedOfferServiceTest : public OfferFixture {};

TEST_F(LimitedOfferServiceTest, AvailabilityFollowsTheShownTimerTheMonsterAndTheHats) {
    struct Case {
        const char* Name;
        bool Shown;
        int ElapsedSeconds; // -1: no timer started
        int MonsterIndex;
        int OwnedPremiumHats;
        bool Available;
    };
    // The end itself counts as expired: 3599 seconds leave one, 3600 leave none. The timer matters
    // once the offer has been shown, so the 4000-second row stays available. Three hats are
    // needed: owning one of four leaves exactly three, owning two leaves too few.
    const Case cases[] = {
        {"never shown", false, -1, 6, 0, true},
        {"shown and running", true, 10, 6, 0, true},
        {"shown, one second left", true, 3599, 6, 0, true},
        {"shown and expired", true, 3600, 6, 0, false},
        {"expired but never shown", false, 4000, 6, 0, true},
        {"no reward monster", false, -1, 999, 0, false},
        {"exactly enough hats", false, -1, 6, 1, true},
        {"too few hats", false, -1, 6, 2, false},
    };
    for (const Case& c : cases) {
        // Rows that start the timer store its end and move the clock, so both are put back before
        // the next service is built.
        Engine::PlayerPrefs::DeleteAll();
        Engine::WallClock::SetUtcNow(Start);
        auto player = std::make_shared<GameModel>();
        if (c.Shown) player->SetLimitedOfferShown();
        // A catalogue for each row, so hats owned in one row are not missing in the next.
        auto catalogue = std::make_shared<SkinShopModel>();
        catalogue->Initialize({SkinShopTest::Bundle(SkinRarity::Premium, 4, false)});
        for (int i = 0; i < c.OwnedPremiumHats; ++i) catalogue->SetSkinOwned(SkinType::Hat, SkinRarity::Premium, i);
        settings->MonsterIndex = c.MonsterIndex;
        LimitedOfferService subject(player, settings, std::make_shared<LimitedOfferSkinProvider>(catalogue, settings),
                                    std::make_shared<LimitedOfferMonsterProvider>(service, settings), upgrades);
        if (c.ElapsedSeconds >= 0) {
            subject.InitOfferTimer();
            Seconds(c.ElapsedSeconds);
        }
        EXPECT_EQ(subject.IsOfferAvailable(), c.Available) << c.Name;
    }
}

TEST_F(LimitedOfferServiceTest, TheRewardMonsterIsTheOneAtItsIndexUntilOwnedThenTheOfferMonster) {
    EXPECT_EQ(offer->GetRewardMonsterType(), service->GetMonsterByIndex(6));
    service->PurchaseMonster(service->GetMonsterByIndex(6));
    EXPECT_EQ(offer->GetRewardMonsterType(), service->GetOfferMonster());
    // Makes sure the fallback really is a different monster; with the same one the check above
    // would prove nothing.
    EXPECT_NE(offer->GetRewardMonsterType(), service->GetMonsterByIndex(6));
}

TEST_F(LimitedOfferServiceTest, TheHatsAreTheFirstNotOwnedOfTheTypeAndRarityAndClaimingWearsTheFirst) {
    hats->SetSkinOwned(SkinType::Hat, SkinRarity::Premium, 0);
    // A second provider over the same catalogue, built after hat 0 was owned. The offer's own
    // provider is older, so agreement between the two shows that it follows later changes of
    // ownership.
    auto provider = std::make_shared<LimitedOfferSkinProvider>(hats, settings);
    EXPECT_EQ(provider->GetRewardHatsIndices(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(offer->GetRewardHatsSprites().size(), 3u);
    // The hats' sprites first, then the monster's small picture.
    const auto assets = offer->GetLoadableAssets();
    ASSERT_EQ(assets.size(), 4u);
    // Addresses are compared: both providers must point at the same sprite reference, not at equal
    // copies.
    EXPECT_EQ(assets[0], &provider->GetSkinsData()[0]->SpriteReference);
    EXPECT_EQ(assets[3], service->GetSmallLoadableSprite(offer->GetRewardMonsterType()));
    offer->ClaimSkins();
    // Hat 0 was owned beforehand and is left as it was; hat 1 is the first of the granted ones and
    // so is worn.
    EXPECT_EQ(PremiumStates(), (std::vector<SkinState>{SkinState::Owned, SkinState::Equipped, SkinState::Owned, SkinState::Owned}));
    EXPECT_EQ(hats->GetActiveSkinIndex(SkinType::Hat), 1);
    EXPECT_FALSE(offer->IsOfferAvailable()); // nothing left to offer
}

TEST_F(LimitedOfferServiceTest, GemsAreTheRoundedIntegerPartOfASinglePrecisionProduct) {
    using Corvane::Formatters::LongRoundingRule;
    // The fraction is cut off first and the rule is applied to the integer left, so 1.5 x 333 goes
    // from 499.5 to 499 and, with tens, to 500.
    const LongRoundingRule none;
    const LongRoundingRule tens({{0, 10}});
    struct Case {
        float Multiplier;
        int64_t BasePrice;
        const LongRoundingRule* Rule;
        int64_t Gems;
    };
    const Case cases[] = {
        {1.5f, 333, &none, 499}, // 499.5 truncated
        {1.5f, 333, &tens, 500}, // the rule applied to 499
        {0.7f, 10, &none, 7},    // 7 in single precision; 6.9999998 in double
        {10.0f, 0, &tens, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LimitedOfferService::GemsRewards(c.Multiplier, c.BasePrice, *c.Rule), c.Gems) << c.Multiplier << " x " << c.BasePrice;
    EXPECT_EQ(offer->GetGemsRewards(), static_cast<int64_t>(2.0f * static_cast<float>(upgrades->GetBasePrice())));
}

TEST_F(LimitedOfferServiceTest, TheTimerStartsOnceAndSurvivesANewService) {
    EXPECT_FALSE(offer->EndDateTime().has_value());
    EXPECT_EQ(offer->GetOfferTimeoutSeconds(), 0);
    offer->InitOfferTimer();
    // The end is stored as a point in time, not as seconds left, so time goes on counting while
    // the game is closed. Reading it from disk shows that starting the timer also saves it.
    EXPECT_EQ(StoredOnDisk(LimitedOfferService::EndDateTimeKey), DateTimeUtil::ToBinaryString(Start.AddSeconds(3600)));
    EXPECT_EQ(offer->GetOfferTimeoutSeconds(), 3600);
    Seconds(600);
    offer->InitOfferTimer(); // a later showing does not move the end
    EXPECT_EQ(offer->GetOfferTimeoutSeconds(), 3000);
    // The game is killed and started again a little later.
    Seconds(1);
    auto restarted = MakeService();
    EXPECT_EQ(restarted->EndDateTime(), offer->EndDateTime());
    // 3600 - 600 - 1 seconds.
    EXPECT_EQ(restarted->GetOfferTimeoutSeconds(), 2999);
    EXPECT_TRUE(restarted->IsOfferActive());
    Seconds(2999);
    EXPECT_FALSE(restarted->IsOfferActive());
    Seconds(100);
    // The service lets the value go below zero; the view is what shows a negative time as 00m:00s.
    EXPECT_EQ(restarted->GetOfferTimeoutSeconds(), -100);
}

TEST_F(LimitedOfferServiceTest, AnUnreadableStoredEndCountsAsNoTimerWithAWarning) {
    // Text that is no number, a number with a tail, and the largest 64-bit integer, which is a
    // number but is not accepted as an end.
    for (const char* stored : {"soon", "12x", "9223372036854775807", ""}) {
        // A capture for each value, so a warning from the previous one cannot satisfy this check.
        Engine::LogCapture log;
        Store(LimitedOfferService::EndDateTimeKey, stored);
        model->SetLimitedOfferShown();
        // The service is built after the text is stored, as it would be at a start of the game.
        auto restarted = MakeService();
        EXPECT_FALSE(restarted->EndDateTime().has_value()) << stored;
        EXPECT_EQ(log.Contains(Engine::LogType::Warning, "Cannot read the stored end"), std::string(stored) != "") << stored;
        // The next showing starts a whole new timer.
        restarted->InitOfferTimer();
        EXPECT_EQ(restarted->GetOfferTimeoutSeconds(), 3600) << stored;
        // The new end also replaces the unreadable text, so the next start can read it.
        EXPECT_EQ(StoredOnDisk(LimitedOfferService::EndDateTimeKey), DateTimeUtil::ToBinaryString(Start.AddSeconds(3600))) << stored;
    }
}

TEST_F(LimitedOfferServiceTest, TheBundleIsClaimedOnlyWithAPendingMarkAndOnlyOnce) {
    EXPECT_FALSE(offer->ClaimBundle(Engine::Vector3(0.0f)));
    EXPECT_EQ(model->GemsBalance, 0);
    offer->MarkPurchasePending();
    // Reading the preferences again shows that the mark was saved at once and not just held in
    // memory.
    Engine::PlayerPrefs::Reload();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(LimitedOfferService::PurchasePendingKey), 1);
    // The mark survives a restart: a purchase the store hands over at the next start still grants.
    auto restarted = MakeService();
    EXPECT_TRUE(restarted->IsPurchasePending());
    EXPECT_TRUE(restarted->ClaimBundle(Engine::Vector3(1.0f, 2.0f, 3.0f)));
    EXPECT_EQ(model->GemsBalance, restarted->GetGemsRewards());
    // The key is removed, not set to zero, and its absence is what makes the next claim fail.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(LimitedOfferService::PurchasePendingKey));
    EXPECT_FALSE(restarted->ClaimBundle(Engine::Vector3(0.0f)));
    // This line comes from the fixture's listener on the model, and there is one of it although
    // three claims were made.
    EXPECT_EQ(lines, (std::vector<std::string>{"Gems " + std::to_string(model->GemsBalance) + " IAP LimitedOffer"}));
}

} // namespace
