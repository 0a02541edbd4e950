/*
 * Checks the table of progress per monster type and how it is saved and loaded as JSON. Initialize
 * builds the table from an unlock order and a number of monsters owned at the start, and LoadState
 * then lays the stored entries over it. It therefore has to come first: whatever the document
 * lacks or has damaged keeps the value from Initialize. Loading is forgiving at three levels, the
 * document, the entry and the field, and damaged text is copied to a side key before it can be
 * lost.
 */
#include "game/shell/state/MonstersStateModel.h"

#include "StateFixture.h"

#include <array>

namespace Game {
namespace {

using Testing::StateTest;

// The position decides who is owned at the start: with a count of 1 Bat is Owned and the other two
// are Locked.
constexpr std::array<MonsterType, 3> Order{MonsterType::Bat, MonsterType::Cat, MonsterType::Dog};

// Builds one entry exactly as the model writes it. The save test compares whole strings, so the
// order of the keys and the form of the numbers, such as 0.0, matter. The progress is passed as
// text for that reason.
std::string Entry(int type, int state, int good = 0, const char* progress = "0.0") {
    return "{\"_type\":" + std::to_string(type) + ",\"State\":" + std::to_string(state) +
           ",\"GoodCounter\":" + std::to_string(good) +
           ",\"BadCounter\":0,\"BonusCounter\":0,\"GymCounter\":0,\"LastTeamLevel\":0,\"LastBossTeamLevel\":0,"
           "\"BossCounter\":0,\"UnlockProgress\":" + progress + ",\"IsOffered\":false}";
}

TEST_F(StateTest, MonstersFirstSaveWritesTheTableInOrder) {
    MonstersStateModel model;
    model.Initialize(Order, 2);
    model.SaveState();
    // With two owned, Bat (1) and Cat (6) are stored with state 2, Owned, and Dog (8) with state
    // 0, Locked.
    EXPECT_EQ(StoredOnDisk("MonstersState"),
              "{\"_progressData\":[" + Entry(1, 2) + "," + Entry(6, 2) + "," + Entry(8, 0) + "]}");
}

// The table is also looked up by type, so a type that appears twice is refused with an exception.
TEST_F(StateTest, MonstersInitializeRefusesATypeTwice) {
    MonstersStateModel model;
    const std::array<MonsterType, 3> twice{MonsterType::Bat, MonsterType::Cat, MonsterType::Bat};
    EXPECT_THROW(model.Initialize(twice, 1), std::invalid_argument);
}

TEST_F(StateTest, MonstersLoadCopiesKnownTypesAndIgnoresOthers) {
    MonstersStateModel saved;
    saved.Initialize(Order, 1);
    saved.ProgressDataByType().at(MonsterType::Cat)->State = MonsterProgressState::Unlocked;
    saved.ProgressDataByType().at(MonsterType::Cat)->UnlockProgress = 0.5f;
    saved.ProgressDataByType().at(MonsterType::Dog)->BossCounter = 4;
    saved.SaveState();

    // The new unlock order drops Dog and adds Worm.
    const std::array<MonsterType, 3> newOrder{MonsterType::Worm, MonsterType::Cat, MonsterType::Bat};
    MonstersStateModel model;
    model.Initialize(newOrder, 1);
    model.LoadState();
    // The table follows the new order and not the stored one. Worm has no stored entry and is
    // first, so it stays Owned.
    EXPECT_EQ(model.ProgressData()[0]->Type(), MonsterType::Worm);
    EXPECT_EQ(model.ProgressData()[0]->State, MonsterProgressState::Owned); // kept from Initialize
    EXPECT_EQ(model.ProgressDataByType().at(MonsterType::Cat)->State, MonsterProgressState::Unlocked);
    EXPECT_EQ(model.ProgressDataByType().at(MonsterType::Cat)->UnlockProgress, 0.5f);
    // Bat is now last and would start Locked; Owned comes from the stored entry.
    EXPECT_EQ(model.ProgressDataByType().at(MonsterType::Bat)->State, MonsterProgressState::Owned);
    // Dog's stored entry has no place in the new order and is passed over without a warning.
    EXPECT_EQ(Log.Count(Engine::LogType::Warning), 0);
}

TEST_F(StateTest, MonstersLoadReadsEachEntryFieldByFieldAndKeepsTheDocumentAside) {
    // Entries 1 to 4 are unusable as a whole: a number, a string, a type number that names no
    // monster and an object without a type. Entries 0, 5, 6 and 7 are objects with a known type,
    // and 5 to 7 each carry at least one bad field.
    const std::string stored = "{\"_progressData\":[" + Entry(1, 1, 3) + ",7,\"Cat\"," + Entry(99, 1) + "," +
                               "{\"State\":1}," + Entry(6, 9, 5) + "," +
                               "{\"_type\":8,\"State\":1,\"GoodCounter\":\"x\",\"BadCounter\":2}," +
                               "{\"_type\":8,\"BossCounter\":-4,\"UnlockProgress\":-2.5,\"IsOffered\":true}]}";
    Store("MonstersState", stored);
    MonstersStateModel model;
    model.Initialize(Order, 1);
    model.LoadState();
    const auto& bat = *model.ProgressDataByType().at(MonsterType::Bat);
    EXPECT_EQ(bat.State, MonsterProgressState::Unlocked);
    EXPECT_EQ(bat.GoodCounter, 3);
    // Cat's state names no member: it keeps Locked from Initialize, its counter loads.
    const auto& cat = *model.ProgressDataByType().at(MonsterType::Cat);
    EXPECT_EQ(cat.State, MonsterProgressState::Locked);
    EXPECT_EQ(cat.GoodCounter, 5);
    // Dog's first entry loses only its unreadable counter; the second raises its values to zero.
    const auto& dog = *model.ProgressDataByType().at(MonsterType::Dog);
    // The second entry for Dog has no State or BadCounter, so those values from the first entry
    // survive it.
    EXPECT_EQ(dog.State, MonsterProgressState::Unlocked);
    EXPECT_EQ(dog.GoodCounter, 0);
    EXPECT_EQ(dog.BadCounter, 2);
    EXPECT_EQ(dog.BossCounter, 0);
    EXPECT_EQ(dog.UnlockProgress, 0.0f);
    EXPECT_TRUE(dog.IsOffered);
    for (int entry : {1, 2, 3, 4})
        EXPECT_TRUE(Log.Contains(Engine::LogType::Warning, "Can't load entry " + std::to_string(entry) + " of \"MonstersState\""))
            << entry;
    EXPECT_FALSE(Log.Contains(Engine::LogType::Warning, "Can't load entry 0 "));
    // Entry 5 loses one field and not the whole entry, so the warning names the field instead.
    EXPECT_FALSE(Log.Contains(Engine::LogType::Warning, "Can't load entry 5 "));
    EXPECT_TRUE(Log.Contains(Engine::LogType::Warning, "Can't load field \"_progressData[5].State\" of \"MonstersState\""));
    EXPECT_TRUE(Log.Contains(Engine::LogType::Warning,
                             "Can't load field \"_progressData[6].GoodCounter\" of \"MonstersState\": expected an integer"));
    EXPECT_TRUE(Log.Contains(Engine::LogType::Warning, "field _progressData[7].BossCounter was -4; it is loaded as 0"));
    EXPECT_TRUE(Log.Contains(Engine::LogType::Warning, "field _progressData[7].UnlockProgress was"));
    // The side copy holds the complete original text, even though part of it was loaded.
    EXPECT_EQ(StoredOnDisk("MonstersState.damaged"), stored);
}

TEST_F(StateTest, MonstersDamagedDocumentLeavesTheTable) {
    // Cut off in the middle, an array at the root, a table that is an object, and a bare value.
    // Each one is refused as a whole.
    for (const char* damaged : {"{\"_progressData\":[", "[]", "{\"_progressData\":{}}", "true"}) {
        Log.Clear();
        // Also removes the side copy of the previous round; otherwise this round's text would be
        // kept under a numbered key.
        Engine::PlayerPrefs::DeleteAll();
        Store("MonstersState", damaged);
        MonstersStateModel model;
        model.Initialize(Order, 1);
        model.LoadState();
        EXPECT_TRUE(Log.Contains(Engine::LogType::Warning, "Can't load T from key \"MonstersState\": ")) << damaged;
        EXPECT_EQ(model.ProgressData()[0]->State, MonsterProgressState::Owned);
        EXPECT_EQ(StoredOnDisk("MonstersState.damaged"), damaged);
    }
}

TEST_F(StateTest, MonstersDocumentNestedTooDeepIsRefusedAndKeptAside) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The nesting sits once in place of the table and once inside an entry's type. Both must be
    // caught for the document as a whole, with no attempt to load single entries.
    for (const std::string& text : {"{\"_progressData\":" + deep + "}", "{\"_progressData\":[{\"_type\":" + deep + "}]}"}) {
        Log.Clear();
        Engine::PlayerPrefs::DeleteAll();
        Store("MonstersState", text);
        MonstersStateModel model;
        model.Initialize(Order, 1);
        model.LoadState();
        EXPECT_TRUE(Log.Contains(Engine::LogType::Warning,
                                 "Can't load T from key \"MonstersState\": arrays and objects are nested deeper than 64 levels"));
        EXPECT_EQ(model.ProgressData()[0]->State, MonsterProgressState::Owned);
        EXPECT_EQ(StoredOnDisk("MonstersState.damaged"), text);
    }
}

// A valid object without the table counts as nothing stored: no warning, and Cat stays Locked as
// Initialize left it.
TEST_F(StateTest, MonstersDocumentWithoutATableChangesNothing) {
    Store("MonstersState", "{}");
    MonstersStateModel model;
    model.Initialize(Order, 1);
    model.LoadState();
    EXPECT_EQ(model.ProgressData()[1]->State, MonsterProgressState::Locked);
    EXPECT_EQ(Log.Count(Engine::LogType::Warning), 0);
}

} // namespace
} // namespace Game
