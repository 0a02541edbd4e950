// Whole-game runs with a UI script answering the real level popups: the ads line the runner
// prints before its totals, the no-ads purchase through the development hook, and a store that
// refuses the purchase.
#include "tests/game/devtools/runner/GameRun.h"

#include <gtest/gtest.h>

#include <regex>

using namespace RunnerTests;

namespace {

struct AdsLine {
    bool Parsed = false;
    int Interstitials = -1, Rewarded = -1, BannerLevels = -1;
    bool NoAds = false;
    struct Level {
        int Interstitials, Rewarded, Banner;
    };
    std::vector<Level> Levels;
};

AdsLine ParseAds(const std::string& text) {
    static const std::regex form(R"(^ads interstitials=(\d+) rewarded=(\d+) banner_levels=(\d+) noads=(yes|no) by_level=([0-9/,]*)$)");
    std::smatch m;
    AdsLine line;
    if (!std::regex_match(text, m, form)) return line;
    line.Parsed = true;
    line.Interstitials = std::stoi(m[1]);
    line.Rewarded = std::stoi(m[2]);
    line.BannerLevels = std::stoi(m[3]);
    line.NoAds = m[4] == "yes";
    static const std::regex level(R"((\d+)/(\d+)/([01]))");
    const std::string levels = m[5];
    for (std::sregex_iterator it(levels.begin(), levels.end(), level), end; it != end; ++it)
        line.Levels.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3])});
    return line;
}

std::string Script(const char* name) { return std::string(CRITTERHOLD_SOURCE_DIR) + "/tests/game/scripts/" + name; }

// The ads line sits just before the totals, after one line per level.
AdsLine AdsOf(const GameRun& run, size_t levels) {
    if (run.Lines.size() != levels + 2) return {};
    return ParseAds(run.Lines[levels]);
}

// Three levels of the game's own battle with the bot, every ad filled.
GameRun RealBattleRun(const DataFolder& data, std::vector<std::string> extra) {
    std::vector<std::string> arguments{"--levels", "3", "--seed", "1", "--input", "bot", "--ads-fill", "1",
                                       "--ui-script", Script("claim.ui"), "--data-dir", data.Text()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunGame(arguments, RealBattle);
}

} // namespace

// The game's own battle, steered by the bot; every win is claimed by a tap on the multiplied
// claim, which plays a rewarded video from the second level on (the first win has no ads).
TEST(AdsSummaryTest, ClaimsEachWinThroughTheWinPopupAndCountsTheAdsShown) {
    DataFolder data("claim");
    const GameRun run = RealBattleRun(data, {});
    ASSERT_EQ(run.ExitCode, 0);
    ASSERT_EQ(run.Lines.size(), 5u) << ::testing::PrintToString(run.Lines);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run.Lines[i].rfind("level=" + std::to_string(i) + " ", 0), 0u) << run.Lines[i];
    for (int i = 0; i < 3; ++i) EXPECT_NE(run.Lines[i].find(" outcome=win "), std::string::npos) << run.Lines[i];
    EXPECT_EQ(run.Lines[4].rfind("levels=3 wins=3 ", 0), 0u) << run.Lines[4];
    EXPECT_TRUE(run.Logged("answer Win script"));
    EXPECT_FALSE(run.Logged("answer Win accept")); // the runner left the popup to the script

    const AdsLine ads = AdsOf(run, 3);
    ASSERT_TRUE(ads.Parsed) << run.Lines[3];
    ASSERT_EQ(ads.Levels.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ads.Levels[i].Interstitials, 1) << "level " << i;
        // From the second arena on, the evolution offer plays a video too (the first one is free).
        EXPECT_EQ(ads.Levels[i].Rewarded, i == 0 ? 0 : 2) << "level " << i;
        EXPECT_EQ(ads.Levels[i].Banner, 1) << "level " << i;
    }
    EXPECT_EQ(ads.Interstitials, 3);
    EXPECT_EQ(ads.Rewarded, 4);
    EXPECT_FALSE(ads.NoAds);
    EXPECT_FALSE(StoredPlayerState(data.Path)["_isNoAdsPurchased"].get<bool>());

    // Each level line ends in what the player owns: a fresh player wears the always-worn hat and
    // owns the free monsters; nothing was bought and no level loaded twice.
    for (int i = 0; i < 3; ++i) {
        const OwnedFields owned = ParseOwned(run.Lines[i]);
        ASSERT_TRUE(owned.Parsed) << run.Lines[i];
        EXPECT_EQ(owned.Reloads, 0) << run.Lines[i];
        EXPECT_EQ(owned.PurchasedGems, 0) << run.Lines[i];
        EXPECT_GE(owned.HatsOwned, 1) << run.Lines[i];
        EXPECT_NE(owned.HatWorn, "none") << run.Lines[i];
        EXPECT_NE(owned.Monsters, "none") << run.Lines[i];
    }
}

// The hook buys no-ads at the first level's load and the store confirms: from then on no
// interstitial shows and the banner is down, while the revive offer still plays its video (the
// second level's battle is lost once). Without the purchase the same run shows both.
TEST(AdsSummaryTest, NoAdsBoughtAtTheFirstLevelStopsInterstitialsAndTheBannerButNotRewardedVideos) {
    struct Case {
        const char* Name;
        std::vector<std::string> Buy;
        int Interstitials;
        int Banner;
        int ClaimVideos; // the multiplied claim's video on each win after the first
        bool NoAds;
    };
    const Case cases[] = {
        {"ads", {}, 1, 1, 1, false},
        {"noads", {"--buy", "NoAds:1"}, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DataFolder data(std::string("revive_") + c.Name);
        std::vector<std::string> arguments{"--levels", "3", "--seed", "1", "--input", "bot", "--ads-fill", "1",
                                           "--ui-script", Script("claim_revive.ui"), "--data-dir", data.Text()};
        arguments.insert(arguments.end(), c.Buy.begin(), c.Buy.end());
        const GameRun run = RunGame(arguments, [](int level) { return level == 1 ? Scripted::LoseBattle : Scripted::Win; });
        ASSERT_EQ(run.ExitCode, 0);
        ASSERT_EQ(run.Lines.size(), 5u) << ::testing::PrintToString(run.Lines);
        EXPECT_EQ(run.Lines[4].rfind("levels=3 wins=3 ", 0), 0u) << run.Lines[4];
        EXPECT_TRUE(run.Logged("answer Revive script"));
        EXPECT_TRUE(run.Logged("LevelEvents.Revive"));

        const AdsLine ads = AdsOf(run, 3);
        ASSERT_TRUE(ads.Parsed) << run.Lines[3];
        ASSERT_EQ(ads.Levels.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const int revive = i == 1 ? 1 : 0;
            const int claim = i == 0 ? 0 : c.ClaimVideos;
            EXPECT_EQ(ads.Levels[i].Interstitials, c.Interstitials) << "level " << i;
            EXPECT_EQ(ads.Levels[i].Rewarded, revive + claim) << "level " << i;
            EXPECT_EQ(ads.Levels[i].Banner, c.Banner) << "level " << i;
        }
        EXPECT_EQ(ads.NoAds, c.NoAds);
        EXPECT_EQ(StoredPlayerState(data.Path)["_isNoAdsPurchased"].get<bool>(), c.NoAds);
    }
}

// A store that cancels or fails the purchase grants nothing: the ads go on as before and the
// stored state holds no no-ads flag.
TEST(AdsSummaryTest, APurchaseTheStoreDoesNotConfirmGrantsNothing) {
    for (const char* outcome : {"cancel", "fail"}) {
        SCOPED_TRACE(outcome);
        DataFolder data(std::string("store_") + outcome);
        const GameRun run = RealBattleRun(data, {"--buy", "NoAds:1", "--store-outcome", outcome});
        ASSERT_EQ(run.ExitCode, 0);
        const AdsLine ads = AdsOf(run, 3);
        ASSERT_TRUE(ads.Parsed) << ::testing::PrintToString(run.Lines);
        EXPECT_FALSE(ads.NoAds);
        EXPECT_EQ(ads.Interstitials, 3);
        EXPECT_EQ(ads.BannerLevels, 3);
        EXPECT_EQ(ads.Rewarded, 4);
        EXPECT_FALSE(StoredPlayerState(data.Path)["_isNoAdsPurchased"].get<bool>());
    }
}
