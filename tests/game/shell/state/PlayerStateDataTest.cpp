/*
 * Checks the player's profile: its stored form, what loading does with missing, odd or damaged
 * data, and the operations that change it. The tests write raw JSON into the preference store,
 * load it into a new object and compare both the fields and the log. Loading replaces a single bad
 * field with its default but refuses a document it cannot parse, and in both cases copies the text
 * to a side key. Most changing operations save by themselves, so the tests look at the store
 * straight after them.
 */
#include "game/shell/state/PlayerStateData.h"

#include "StateFixture.h"
#include "platform/publisher/adsremoval/SimulatedAdsRemoval.h"
#include "platform/publisher/adsremoval/ZentrioSDK.h"

#include <string>
#include <utility>
#include <vector>

namespace Game {
namespace {

using Testing::StateTest;

// What a player without any progress has stored. The comparison is on the exact text, so a new,
// renamed or moved field changes this constant.
constexpr const char* NewPlayerDocument =
    R"({"_isVibrationEnabled":true,"_isSoundEnabled":true,"_isNoAdsPurchased":false,"_isLimitedOfferShown":false,)"
    R"("_isVipSubscription":false,"_levelNumber":0,"IsEnabledUI":true,"GemsBalance":0,"PowerLevel":1,"BallLevel":0,)"
    R"("BadgesUnlocked":0,"<PlayerName>k__BackingField":"Player"})";

TEST_F(StateTest, FirstSaveWritesTheDocumentInFieldOrder) {
    PlayerStateData state;
    state.SavePlayerState();
    EXPECT_EQ(StoredOnDisk("PlayerState"), NewPlayerDocument);
}

TEST_F(StateTest, SavingWritesAFreshCopy) {
    // The VIP flag is never stored true and IsEnabledUI never false.
    Store("PlayerState", R"({"_isVipSubscription":true,"IsEnabledUI":false,"_levelNumber":4,"GemsBalance":9000000000})");
    PlayerStateData state;
    state.IsEnabledUI = false;
    state.LoadPlayerState();
    EXPECT_FALSE(state.IsVipSubscription());
    EXPECT_FALSE(state.IsEnabledUI); // loading leaves it as it was
    EXPECT_EQ(state.LevelNumber(), 4);
    // The balance is above the 32-bit limit of 2147483647, so it has to stay a 64-bit number both
    // on loading and on saving.
    EXPECT_EQ(state.GemsBalance, 9000000000);
    // Switching the sound, on by default, is what triggers the save examined below.
    state.SwitchSound();
    const std::string stored = StoredOnDisk("PlayerState");
    EXPECT_NE(stored.find(R"("_isSoundEnabled":false)"), std::string::npos);
    EXPECT_NE(stored.find(R"("_isVipSubscription":false)"), std::string::npos);
    EXPECT_NE(stored.find(R"("IsEnabledUI":true)"), std::string::npos);
    EXPECT_NE(stored.find(R"("GemsBalance":9000000000)"), std::string::npos);
    EXPECT_TRUE(Log.Contains(Engine::LogType::Info, "Load player state..."));
}

TEST_F(StateTest, LoadingClampsStoredNumbers) {
    // One stored document, the four numbers expected after loading it and whether a warning is
    // expected.
    struct Case {
        const char* Stored;
        int PowerLevel;
        int LevelNumber;
        int64_t Gems;
        int BallLevel;
        bool Warned;
    };
    // A power level below 1 becomes 1 without a warning, while a negative level number, balance or
    // ball level becomes 0 with one. Fields that are missing keep the values of a new player.
    for (const Case& c : {Case{R"({"PowerLevel":0})", 1, 0, 0, 0, false},
                          Case{R"({"PowerLevel":-7})", 1, 0, 0, 0, false},
                          Case{R"({"PowerLevel":12,"_levelNumber":-3})", 12, 0, 0, 0, true},
                          Case{R"({"GemsBalance":-250,"BallLevel":-1})", 1, 0, 0, 0, true},
                          Case{R"({"GemsBalance":250,"BallLevel":3,"_levelNumber":41})", 1, 41, 250, 3, false}}) {
        Log.Clear();
        Store("PlayerState", c.Stored);
        PlayerStateData state;
        state.LoadPlayerState();
        EXPECT_EQ(state.PowerLevel, c.PowerLevel) << c.Stored;
        EXPECT_EQ(state.LevelNumber(), c.LevelNumber) << c.Stored;
        EXPECT_EQ(state.GemsBalance, c.Gems) << c.Stored;
        EXPECT_EQ(state.BallLevel, c.BallLevel) << c.Stored;
        EXPECT_EQ(Log.Count(Engine::LogType::Warning) > 0, c.Warned) << c.Stored;
    }
}

// The three texts are an object cut short, an array and a string; none of them is a complete
// object. The store is not emptied between rounds, so the side copies pile up as
// PlayerState.damaged, PlayerState.damaged.2 and PlayerState.damaged.3.
TEST_F(StateTest, AnUnreadableProfileKeepsTheCurrentValuesAndIsKeptAside) {
    const std::vector<std::string> damaged{"{\"GemsBalance\":12", "[1,2,3]", "\"PlayerState\""};
    for (size_t i = 0; i < damaged.size(); ++i) {
        Log.Clear();
        Store("PlayerState", damaged[i]);
        PlayerStateData state;
        // Differs from the default of 0, so the check shows that the refused load changed nothing,
        // not even back to defaults.
        state.GemsBalance = 77;
        state.LoadPlayerState();
        EXPECT_EQ(state.GemsBalance, 77) << damaged[i];
        EXPECT_EQ(state.PlayerName(), "Player");
        EXPECT_TRUE(Log.Contains(Engine::LogType::Warning, "Can't load T from key \"PlayerState\": ")) << damaged[i];
        // Each different damaged text gets its own side key; the first save does not touch them.
        const std::string side = i == 0 ? "PlayerState.damaged" : "PlayerState.damaged." + std::to_string(i + 1);
        // Saving replaces the damaged profile with a good one; the side copy must still be there
        // afterwards.
        state.SavePlayerState();
        EXPECT_EQ(StoredOnDisk(side), damaged[i]);
    }
    EXPECT_EQ(Log.Count(Engine::LogType::Error), 0);
}

TEST_F(StateTest, ADamagedFieldTakesItsDefaultAndTheRestOfTheProfileLoads) {
    struct Case {
        const char* Field;
        const char* Value;
    };
    // What a player many levels in has stored; one value at a time is damaged.
    const std::vector<std::pair<std::string, std::string>> profile{
        {"_isSoundEnabled", "false"}, {"_isNoAdsPurchased", "true"}, {"_levelNumber", "41"},
        {"GemsBalance", "5200"},      {"PowerLevel", "9"},           {"BallLevel", "2"},
        {"BadgesUnlocked", "4"},      {"<PlayerName>k__BackingField", R"("Mira")"}};
    // The values fail in different ways: the wrong JSON type, a number too large for its field
    // (3000000000 does not fit in 32 bits), a fraction where a whole number is needed, and 1 where
    // a boolean is needed.
    for (const Case& c : {Case{"GemsBalance", R"("lots")"}, Case{"GemsBalance", "1e30"}, Case{"PowerLevel", "1e40"},
                          Case{"_levelNumber", "3000000000"}, Case{"_levelNumber", "2.5"},
                          Case{"_isNoAdsPurchased", "1"}, Case{"<PlayerName>k__BackingField", "7"},
                          Case{"BallLevel", R"({"x":1})"}}) {
        Log.Clear();
        // Without this the side copies of earlier rounds would push the new one to a numbered key.
        Engine::PlayerPrefs::DeleteAll();
        std::string stored;
        // The first pair opens the object and later ones start with a comma, giving
        // {"_isSoundEnabled":false,"_isNoAdsPurchased":true and so on. The value of the field
        // under test is swapped for the damaged one.
        for (const auto& [key, value] : profile)
            stored += (stored.empty() ? "{\"" : ",\"") + key + "\":" + (key == c.Field ? c.Value : value);
        stored += "}";
        Store("PlayerState", stored);
        PlayerStateData state;
        state.LoadPlayerState();
        const std::string field = c.Field;
        // The damaged field falls back to the value of a new player, 0 for the balance and 1 for
        // the power level, while the others keep their stored values.
        EXPECT_EQ(state.GemsBalance, field == "GemsBalance" ? 0 : 5200) << stored;
        EXPECT_EQ(state.PowerLevel, field == "PowerLevel" ? 1 : 9) << stored;
        EXPECT_EQ(state.LevelNumber(), field == "_levelNumber" ? 0 : 41) << stored;
        EXPECT_EQ(state.IsNoAdsPurchased(), field != "_isNoAdsPurchased") << stored;
        EXPECT_EQ(state.PlayerName(), field == "<PlayerName>k__BackingField" ? "Player" : "Mira") << stored;
        EXPECT_EQ(state.BallLevel, field == "BallLevel" ? 0 : 2) << stored;
        // Sound is on by default, so false proves that the stored value was loaded.
        EXPECT_FALSE(state.IsSoundEnabled()) << stored;
        EXPECT_EQ(state.BadgesUnlocked, 4) << stored;
        EXPECT_EQ(Log.Count(Engine::LogType::Warning), 2) << stored; // the field, then the side copy
        EXPECT_TRUE(Log.Contains(Engine::LogType::Warning,
                                 "Can't load field \"" + field + "\" of \"PlayerState\": expected "))
            << stored;
        EXPECT_EQ(StoredOnDisk("PlayerState.damaged"), stored);
    }
}

// A profile of 100,000 nested brackets (a few hundred KB) once crashed the game at every start
// while its error message was built. It is refused as damaged before anything walks it.
TEST_F(StateTest, AProfileNestedTooDeepIsRefusedAndKeptAside) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The brackets stand once as the whole document and once as the value of a field that could
    // otherwise be replaced by its default. Depth is a fault of the whole document, so the second
    // is refused too.
    for (const std::string& text : {deep, "{\"GemsBalance\":" + deep + "}"}) {
        Log.Clear();
        Engine::PlayerPrefs::DeleteAll();
        Store("PlayerState", text);
        PlayerStateData state;
        state.LoadPlayerState();
        EXPECT_EQ(state.GemsBalance, PlayerStateData().GemsBalance);
        EXPECT_TRUE(Log.Contains(Engine::LogType::Warning,
                                 "Can't load T from key \"PlayerState\": arrays and objects are nested deeper than 64 levels"));
        EXPECT_EQ(StoredOnDisk("PlayerState.damaged"), text);
    }
}

// The first load does not repair the stored text, so the second meets the same damage again. It
// must recognise the copy it already has, or each start of the game would add another.
TEST_F(StateTest, TheSameDamagedTextIsKeptOnce) {
    Store("PlayerState", "garbage");
    PlayerStateData().LoadPlayerState();
    PlayerStateData().LoadPlayerState();
    EXPECT_EQ(StoredOnDisk("PlayerState.damaged"), "garbage");
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("PlayerState.damaged.2"));
}

TEST_F(StateTest, AnAbsentOrEmptyDocumentIsNoError) {
    PlayerStateData state;
    // Nothing has been stored yet at this point. A missing profile is what a new player has, so it
    // is neither reported nor copied aside.
    state.LoadPlayerState();
    Store("PlayerState", "");
    state.LoadPlayerState();
    EXPECT_EQ(Log.Count(Engine::LogType::Warning), 0);
    EXPECT_EQ(state.PowerLevel, 1);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("PlayerState.damaged"));
}

TEST_F(StateTest, GemsChangesFireSaveAndNeverGoNegative) {
    PlayerStateData state;
    std::vector<int64_t> increased, decreased;
    state.GemsIncreased.AddListener([&](const GemsIncreasedData& d) { increased.push_back(d.Amount); });
    state.GemsDecreased.AddListener([&](const GemsDecreasedData& d) { decreased.push_back(d.Amount); });

    // No save is called here; the check below finds the new balance on disk because the operation
    // stores it itself.
    EXPECT_TRUE(state.IncreaseGemsCount({300, {1, 2, 3}, GemsChangerGroupType::Core, GemsChangerId::Win}));
    EXPECT_NE(StoredOnDisk("PlayerState").find(R"("GemsBalance":300)"), std::string::npos);
    EXPECT_TRUE(state.DecreaseGemsCount({120, GemsChangerGroupType::Core, GemsChangerId::UpgradePower}));
    EXPECT_EQ(state.GemsBalance, 180);

    // Refused: beyond the balance, negative amounts.
    EXPECT_FALSE(state.DecreaseGemsCount({181, GemsChangerGroupType::Meta, "Cap"}));
    EXPECT_FALSE(state.DecreaseGemsCount({-5, GemsChangerGroupType::Meta, "Cap"}));
    EXPECT_FALSE(state.IncreaseGemsCount({-5, {}, GemsChangerGroupType::Meta, "Cap"}));
    EXPECT_FALSE(state.SetGemsCount(-1));
    EXPECT_EQ(state.GemsBalance, 180);
    EXPECT_NE(StoredOnDisk("PlayerState").find(R"("GemsBalance":180)"), std::string::npos);
    EXPECT_EQ(Log.Count(Engine::LogType::Error), 4);
    EXPECT_TRUE(Log.Contains(Engine::LogType::Error, "Gems decrease refused: 181 (Cap) with a balance of 180"));

    // Spending exactly the whole balance is allowed and leaves 0.
    EXPECT_TRUE(state.DecreaseGemsCount({180, GemsChangerGroupType::Core, GemsChangerId::Win}));
    EXPECT_EQ(state.GemsBalance, 0);
    // The listeners heard the three accepted changes and none of the refused ones.
    EXPECT_EQ(increased, (std::vector<int64_t>{300}));
    EXPECT_EQ(decreased, (std::vector<int64_t>{120, 180}));
}

// A changer can be given as an enumeration member or as free text, such as "Cap" above. Members
// are turned into their names, so both kinds end up as text.
TEST_F(StateTest, ChangerIdsFromTheEnumerationAreMemberNames) {
    EXPECT_EQ(GemsIncreasedData(1, {}, GemsChangerGroupType::IAP, GemsChangerId::LimitedOffer).ChangerId, "LimitedOffer");
    EXPECT_EQ(GemsDecreasedData(1, GemsChangerGroupType::Meta, GemsChangerId::ChestRoom).ChangerId, "ChestRoom");
}

TEST_F(StateTest, PlayerNameSavesBeforeItFires) {
    PlayerStateData state;
    int fired = 0;
    std::string storedWhenFired;
    state.PlayerNameChanged.AddListener([&] {
        ++fired;
        // Reads the store while the event is running. If the event fired before the save, the new
        // name would not be found here.
        storedWhenFired = Engine::PlayerPrefs::GetString("PlayerState");
    });
    // This is already the default name, so nothing changes: no event and no save.
    state.SetPlayerName("Player");
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("PlayerState"));
    state.SetPlayerName("Mira");
    EXPECT_EQ(fired, 1);
    EXPECT_NE(storedWhenFired.find(R"("<PlayerName>k__BackingField":"Mira")"), std::string::npos);
}

TEST_F(StateTest, NoAdsTellsThePublisherKitAndSaves) {
    // The test keeps its own pointer to the simulated service so that it can ask it afterwards. It
    // has to be installed before the purchase is set, since that call is what passes the news on.
    auto removal = std::make_shared<Zentrio::SimulatedAdsRemoval>();
    Zentrio::ZentrioSDK::InstallAdsRemoval(removal);
    PlayerStateData state;
    EXPECT_TRUE(state.IsAdsAvailable());
    state.SetNoAdsPurchased();
    EXPECT_FALSE(state.IsAdsAvailable());
    EXPECT_TRUE(removal->IsAdsRemoved());
    EXPECT_NE(StoredOnDisk("PlayerState").find(R"("_isNoAdsPurchased":true)"), std::string::npos);
}

// Three operations save by themselves, and a second object reads the result back. The debug level
// is set last: had it been stored, the loaded level would be 9 and not the 1 left by the single
// increase.
TEST_F(StateTest, OtherSavingOperations) {
    PlayerStateData state;
    state.IncreaseLevelNumber();
    state.SwitchVibration();
    state.SetLimitedOfferShown();
    state.SetDebugLevel(9); // not saved
    PlayerStateData loaded;
    loaded.LoadPlayerState();
    EXPECT_EQ(loaded.LevelNumber(), 1);
    EXPECT_FALSE(loaded.IsVibrationEnabled());
    EXPECT_TRUE(loaded.IsLimitedOfferShown());
    EXPECT_FALSE(loaded.IsLimitedOfferNotShown());
}

} // namespace
} // namespace Game
