// Whole-game runs of the limited offer with the game's own battle, the bot steering and UI scripts
// answering the real popups: a profile starts one level before the offer's (the offer opens at a
// load once the store is ready, which the session's first load is not), the offer opens at its
// level's load, and the level lines and the ads line show what the player got.
#include "tests/game/devtools/runner/GameRun.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

using namespace RunnerTests;

namespace {

std::string Script(const char* name) { return std::string(CRITTERHOLD_SOURCE_DIR) + "/tests/game/scripts/" + name; }

Engine::Json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return Engine::Json::parse(text.str());
}

Engine::Json OfferSettings() { return ReadJson(std::filesystem::path(CRITTERHOLD_SOURCE_CONTENT_DIR) / "settings" / "LimitedOfferSettings.json"); }

// A player who stands at `level` and has played before (the current monster queue), nothing else.
void WriteProfile(const DataFolder& data, int level) {
    std::ofstream(data.Path / "preferences.json")
        << R"({"format":"critterhold-preferences","version":1,"entries":{"NewMonstersQueue":{"int":1},)"
        << R"("PlayerState":{"string":"{\"_levelNumber\":)" << level << R"(}"}}})";
}

// Puts the stored level number back to `level`, keeping everything else the last run stored.
void PutLevelBack(const DataFolder& data, int level) {
    const std::filesystem::path file = data.Path / "preferences.json";
    Engine::Json prefs = ReadJson(file);
    Engine::Json state = Engine::Json::parse(prefs["entries"]["PlayerState"]["string"].get<std::string>());
    state["_levelNumber"] = level;
    prefs["entries"]["PlayerState"]["string"] = state.dump();
    std::ofstream(file) << prefs.dump();
}

std::string StoredText(const DataFolder& data, const char* key) {
    const Engine::Json prefs = ReadJson(data.Path / "preferences.json");
    if (!prefs["entries"].contains(key)) return {};
    return prefs["entries"][key]["string"].get<std::string>();
}

struct AdsLevels {
    bool Parsed = false;
    bool NoAds = false;
    std::vector<std::pair<int, int>> InterstitialsAndBanner;
};

AdsLevels ParseAds(const std::string& text) {
    static const std::regex form(R"(^ads interstitials=\d+ rewarded=\d+ banner_levels=\d+ noads=(yes|no) by_level=([0-9/,]*)$)");
    std::smatch m;
    AdsLevels ads;
    if (!std::regex_match(text, m, form)) return ads;
    ads.Parsed = true;
    ads.NoAds = m[1] == "yes";
    static const std::regex level(R"((\d+)/\d+/([01]))");
    const std::string levels = m[2];
    for (std::sregex_iterator it(levels.begin(), levels.end(), level), end; it != end; ++it)
        ads.InterstitialsAndBanner.push_back({std::stoi((*it)[1]), std::stoi((*it)[2])});
    return ads;
}

struct OfferRun {
    GameRun Run;
    std::vector<std::string> Log;
    // Lines of the log holding `what`; by default the `when` rule's line, one per showing of the offer.
    int Shown(const char* what = "LimitedOffer shown, tap") const {
        int n = 0;
        for (const std::string& line : Log) n += line.find(what) != std::string::npos;
        return n;
    }
};

OfferRun PlayOffer(const DataFolder& data, int levels, const char* script, std::vector<std::string> extra) {
    std::vector<std::string> arguments{"--levels", std::to_string(levels), "--seed", "1", "--input", "bot", "--ads-fill", "1",
                                       "--ui-script", Script(script), "--data-dir", data.Text()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    Engine::LogCapture log;
    OfferRun run;
    run.Run = RunGame(arguments, RealBattle);
    run.Log = log.Messages();
    return run;
}

} // namespace

// The level before the offer's, then the offer's: bought at its load, the bundle is granted once
// (the gems bought, the first offered hat worn and the others owned, the reward monster owned
// after its free unlock), the same level is loaded again and played, and from then on no
// interstitial shows and the banner stays down.
TEST(LimitedOfferRunTest, BuyingTheOfferGrantsTheBundleReloadsTheLevelAndEndsTheAds) {
    const Engine::Json settings = OfferSettings();
    const int level = settings["AvailableFromLevel"].get<int>();
    const int hats = settings["HatsAmount"].get<int>();
    ASSERT_GT(level, 0);
    DataFolder data("offer_buy");
    WriteProfile(data, level - 1);
    const OfferRun offer = PlayOffer(data, 3, "buy-offer.ui", {"--store-outcome", "confirm"});
    const GameRun& run = offer.Run;
    ASSERT_EQ(run.ExitCode, 0) << ::testing::PrintToString(run.Lines);
    ASSERT_EQ(run.Lines.size(), 5u) << ::testing::PrintToString(run.Lines);
    EXPECT_EQ(offer.Shown(), 1);
    EXPECT_EQ(offer.Shown("MonsterUnlock shown"), 1);
    for (int i = 0; i < 3; ++i) EXPECT_NE(run.Lines[i].find(" outcome=win "), std::string::npos) << run.Lines[i];

    const OwnedFields before = ParseOwned(run.Lines[0]);
    const OwnedFields bought = ParseOwned(run.Lines[1]);
    const OwnedFields after = ParseOwned(run.Lines[2]);
    ASSERT_TRUE(before.Parsed && bought.Parsed && after.Parsed) << ::testing::PrintToString(run.Lines);
    EXPECT_EQ(run.Lines[1].rfind("level=" + std::to_string(level) + " ", 0), 0u) << run.Lines[1];
    EXPECT_EQ(before.Reloads, 0);
    EXPECT_EQ(before.PurchasedGems, 0);

    // The offer's level: loaded twice, the bought gems on the balance, the hats and the monster.
    EXPECT_EQ(bought.Reloads, 1);
    EXPECT_TRUE(run.Logged("reload level " + std::to_string(level)));
    EXPECT_GT(bought.PurchasedGems, 0);
    EXPECT_TRUE(run.Logged("gems +" + std::to_string(bought.PurchasedGems) + " LimitedOffer"));
    EXPECT_GE(bought.Balance - before.Balance, bought.PurchasedGems);
    EXPECT_EQ(bought.HatsOwned, before.HatsOwned + hats);
    EXPECT_NE(bought.HatWorn, before.HatWorn);
    std::string monster;
    for (const std::string& line : offer.Log)
        if (line.find("[LimitedOfferPopupController] Shown, ") != std::string::npos) monster = line.substr(line.rfind(' ') + 1);
    ASSERT_FALSE(monster.empty());
    EXPECT_EQ(("," + before.Monsters + ",").find("," + monster + ","), std::string::npos) << before.Monsters;
    EXPECT_EQ(bought.Monsters, before.Monsters + "," + monster);

    // The next level: nothing more is bought or reloaded; what was granted stays.
    EXPECT_EQ(after.Reloads, 0);
    EXPECT_EQ(after.PurchasedGems, 0);
    EXPECT_EQ(after.HatsOwned, bought.HatsOwned);
    EXPECT_EQ(after.HatWorn, bought.HatWorn);
    EXPECT_EQ(after.Monsters, bought.Monsters);

    const AdsLevels ads = ParseAds(run.Lines[3]);
    ASSERT_TRUE(ads.Parsed) << run.Lines[3];
    EXPECT_TRUE(ads.NoAds);
    ASSERT_EQ(ads.InterstitialsAndBanner.size(), 3u);
    EXPECT_EQ(ads.InterstitialsAndBanner[0], std::make_pair(1, 1)); // before the purchase
    EXPECT_EQ(ads.InterstitialsAndBanner[1], std::make_pair(0, 0));
    EXPECT_EQ(ads.InterstitialsAndBanner[2], std::make_pair(0, 0));
    EXPECT_TRUE(StoredPlayerState(data.Path)["_isNoAdsPurchased"].get<bool>());
}

// A store that cancels or fails grants nothing: the popup takes input again and closes, the level
// is not reloaded, and the ads go on.
TEST(LimitedOfferRunTest, APurchaseTheStoreRefusesGrantsNothingAndThePopupCloses) {
    const int level = OfferSettings()["AvailableFromLevel"].get<int>();
    for (const char* outcome : {"cancel", "fail"}) {
        SCOPED_TRACE(outcome);
        DataFolder data(std::string("offer_") + outcome);
        WriteProfile(data, level - 1);
        const OfferRun offer = PlayOffer(data, 2, "buy-offer-cancel.ui", {"--store-outcome", outcome});
        const GameRun& run = offer.Run;
        ASSERT_EQ(run.ExitCode, 0) << ::testing::PrintToString(run.Lines);
        ASSERT_EQ(run.Lines.size(), 4u) << ::testing::PrintToString(run.Lines);
        EXPECT_EQ(offer.Shown(), 1);
        EXPECT_EQ(offer.Shown("tap CloseButton"), 1);
        EXPECT_EQ(offer.Shown("MonsterUnlock shown"), 0);

        const OwnedFields before = ParseOwned(run.Lines[0]);
        const OwnedFields owned = ParseOwned(run.Lines[1]);
        ASSERT_TRUE(before.Parsed && owned.Parsed) << ::testing::PrintToString(run.Lines);
        EXPECT_EQ(run.Lines[1].rfind("level=" + std::to_string(level) + " ", 0), 0u) << run.Lines[1];
        EXPECT_NE(run.Lines[1].find(" outcome=win "), std::string::npos) << run.Lines[1];
        EXPECT_EQ(owned.Reloads, 0);
        EXPECT_EQ(owned.PurchasedGems, 0);
        EXPECT_EQ(owned.HatsOwned, before.HatsOwned);
        EXPECT_EQ(owned.HatWorn, before.HatWorn);
        EXPECT_EQ(owned.Monsters, before.Monsters);
        for (const std::string& entry : run.Log) {
            if (entry.find("gems +") != std::string::npos) {
                EXPECT_EQ(entry.find("LimitedOffer"), std::string::npos) << entry; // no gems from the offer
            }
        }

        const AdsLevels ads = ParseAds(run.Lines[2]);
        ASSERT_TRUE(ads.Parsed) << run.Lines[2];
        EXPECT_FALSE(ads.NoAds);
        ASSERT_EQ(ads.InterstitialsAndBanner.size(), 2u);
        EXPECT_EQ(ads.InterstitialsAndBanner[1], std::make_pair(1, 1)); // the offer's level, as any other
        EXPECT_FALSE(StoredPlayerState(data.Path)["_isNoAdsPurchased"].get<bool>());
    }
}

// The offer's timer runs in real time across runs: shown and closed once, it opens again at its
// level while the time runs, and not once the clock is past its end; the end time stays as the
// first showing wrote it.
TEST(LimitedOfferRunTest, TheOfferDoesNotOpenAgainOnceTheClockIsPastItsTimer) {
    const Engine::Json settings = OfferSettings();
    const int level = settings["AvailableFromLevel"].get<int>();
    const int64_t past = settings["TimerInSeconds"].get<int64_t>() + 3600;
    DataFolder data("offer_timer");
    WriteProfile(data, level - 1);
    const OfferRun first = PlayOffer(data, 2, "buy-offer-close.ui", {});
    ASSERT_EQ(first.Run.ExitCode, 0) << ::testing::PrintToString(first.Run.Lines);
    EXPECT_EQ(first.Shown(), 1);
    const std::string endTime = StoredText(data, "LimitedOffer_EndDateTime");
    ASSERT_FALSE(endTime.empty());

    struct Case {
        const char* Name;
        std::vector<std::string> Clock;
        int Shown;
    };
    const Case cases[] = {
        {"the time runs", {}, 1},
        {"past its end", {"--clock-offset", std::to_string(past)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PutLevelBack(data, level - 1);
        const OfferRun again = PlayOffer(data, 2, "buy-offer-close.ui", c.Clock);
        ASSERT_EQ(again.Run.ExitCode, 0) << ::testing::PrintToString(again.Run.Lines);
        EXPECT_EQ(again.Shown(), c.Shown);
        EXPECT_EQ(StoredText(data, "LimitedOffer_EndDateTime"), endTime);
    }
}
