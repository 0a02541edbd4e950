/*
 * Checks how the character roster's states are kept, stored and read back. A model starts from its
 * settings with the first character applied, and LoadState then lays the stored document over
 * that. Documents come in a newer form with indexed entries and an older one with states by
 * position, and damaged text is set aside under a second key. Changes of the active character move
 * the applied state, signal and save in one call. The last fixture runs in editor mode, where
 * nothing may be saved.
 */
#include "game/features/characters/CharactersModel.h"
#include "tests/game/shell/state/StateFixture.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

using CS = CharacterSkinState;

// The entries are blank, since the model's states depend on how many characters there are and not
// on their data.
std::shared_ptr<CharactersSettings> Roster(int count) {
    auto settings = std::make_shared<CharactersSettings>();
    for (int i = 0; i < count; ++i) settings->Skins.push_back(std::make_shared<CharacterSkinData>());
    return settings;
}

std::vector<CS> States(const CharactersModel& model) {
    std::vector<CS> states;
    for (const CharacterSkinModel& skin : model.Skins()) states.push_back(skin.State);
    return states;
}

class CharactersModelTest : public Game::Testing::StateTest {
protected:
    // The order is needed: the text must be stored before LoadState reads it, and the model must
    // have its roster first, because stored entries are matched against it.
    CharactersModel Loaded(const std::string& stored, int roster = 3) {
        Store(CharactersModel::StateKey, stored);
        CharactersModel model(Roster(roster));
        model.LoadState();
        return model;
    }
};

} // namespace

TEST_F(CharactersModelTest, AFreshRosterHasTheFirstCharacterAppliedAndSavesTheStoredForm) {
    CharactersModel model(Roster(3));
    EXPECT_EQ(States(model), (std::vector<CS>{CS::Applied, CS::Locked, CS::Locked}));
    EXPECT_EQ(model.ActiveSkinIndex, 0);
    // The expected text fixes the stored numbers: 0 is Unlocked, 1 Locked and 2 Applied. The older
    // list "_skinStates" is still written, but empty.
    model.SaveState();
    EXPECT_EQ(StoredOnDisk(CharactersModel::StateKey),
              R"({"_skinStates":[],"_skins":[{"Index":0,"AdsCounter":0,"State":2},{"Index":1,"AdsCounter":0,"State":1},)"
              R"({"Index":2,"AdsCounter":0,"State":1}],"ActiveSkinIndex":0})");
}

// Both lists are present and "_skins" wins: "_skinStates" says Locked three times, yet characters
// 0 and 2 come out Unlocked. State 7 is no valid state, so character 1 stays Locked. The entry
// after the stray "x" is still read.
TEST_F(CharactersModelTest, TheNewerFormLoadsEntryByIndexAndSkipsWhatTheRosterLacks) {
    CharactersModel model = Loaded(R"({"_skinStates":[1,1,1],"_skins":[{"Index":2,"AdsCounter":3,"State":0},)"
                                   R"({"Index":9,"AdsCounter":1,"State":2},{"Index":1,"AdsCounter":-4,"State":7},"x",)"
                                   R"({"Index":0,"AdsCounter":0,"State":0}],"ActiveSkinIndex":7})");
    EXPECT_EQ(States(model), (std::vector<CS>{CS::Unlocked, CS::Locked, CS::Unlocked}));
    EXPECT_EQ(model.Skins()[2].AdsCounter, 3);
    EXPECT_EQ(model.Skins()[1].AdsCounter, 0); // below zero is read as 0
    EXPECT_EQ(model.ActiveSkinIndex, 7);        // the controller clamps it before use
    EXPECT_TRUE(Log.Contains("the roster has no character 9"));
    // The number in the message is the position in the stored array, 2, and not the entry's own
    // Index, which is 1.
    EXPECT_TRUE(Log.Contains("_skins[2].State"));
    // The load went through, but since parts were dropped the original text is kept under the
    // second key.
    EXPECT_FALSE(Engine::PlayerPrefs::GetString("CharactersModel.damaged").empty());
}

TEST_F(CharactersModelTest, TheOlderFormReadsStatesByPosition) {
    struct Case {
        const char* Stored;
        std::vector<CS> States;
    };
    // A list shorter than the roster leaves the rest Locked, and one that is longer has its extra
    // states ignored. With no list at all even character 0 is Locked, unlike on a fresh roster.
    const Case cases[] = {
        {R"({"_skinStates":[2,0],"ActiveSkinIndex":0})", {CS::Applied, CS::Unlocked, CS::Locked}},
        {R"({"_skinStates":[0,2,1,0,0],"ActiveSkinIndex":1})", {CS::Unlocked, CS::Applied, CS::Locked}},
        {R"({"ActiveSkinIndex":0})", {CS::Locked, CS::Locked, CS::Locked}},
    };
    for (const Case& c : cases) {
        CharactersModel model = Loaded(c.Stored);
        EXPECT_EQ(States(model), c.States) << c.Stored;
        for (const CharacterSkinModel& skin : model.Skins()) EXPECT_EQ(skin.AdsCounter, 0);
    }
}

TEST_F(CharactersModelTest, ADamagedDocumentIsKeptAsideAndTheRosterStays) {
    // Three kinds of damage: text that is cut off, and two valid JSON values that are not objects.
    for (const char* text : {"{\"_skins\":", "[]", "12"}) {
        CharactersModel model = Loaded(text);
        EXPECT_EQ(States(model), (std::vector<CS>{CS::Applied, CS::Locked, CS::Locked})) << text;
        EXPECT_TRUE(Log.Contains("Can't load T from key \"CharactersModel\""));
    }
    // Three damaged texts were loaded, yet the copy is the first: later ones do not overwrite it.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("CharactersModel.damaged"), "{\"_skins\":");
}

TEST_F(CharactersModelTest, ActivatingMovesTheAppliedStateSignalsAndSaves) {
    CharactersModel model(Roster(3));
    int changes = 0;
    model.SkinChanged.AddListener([&] { ++changes; });
    // The character applied before, 0, drops to Unlocked and not to Locked, so it stays available
    // to the player.
    model.SetActiveSkinIndex(2); // from Locked: how a prize is granted
    EXPECT_EQ(States(model), (std::vector<CS>{CS::Unlocked, CS::Locked, CS::Applied}));
    EXPECT_EQ(changes, 1);
    // A second model reads the state back without any SaveState call here, which shows that the
    // activation saved it.
    CharactersModel reread(Roster(3));
    reread.LoadState();
    EXPECT_EQ(States(reread), States(model));
    EXPECT_EQ(reread.ActiveSkinIndex, 2);

    model.SetSkinState(5, CS::Applied); // outside: ignored
    model.SetSkinState(-1, CS::Applied);
    EXPECT_EQ(model.ActiveSkinIndex, 2);
    // The index is clamped at both ends: 9 becomes 2, so the next call with 2 returns 2, and -3
    // becomes 0, whose counter was still at zero.
    EXPECT_EQ(model.IncreaseAdsCounter(9), 1); // clamped to the last
    EXPECT_EQ(model.IncreaseAdsCounter(2), 2);
    EXPECT_EQ(model.IncreaseAdsCounter(-3), 1);
    EXPECT_TRUE(model.IsSkinUnlocked(0));
    EXPECT_FALSE(model.IsSkinUnlocked(1));
    // Index 3 is past the end of a roster of three and counts as not unlocked, without clamping to
    // the last.
    EXPECT_FALSE(model.IsSkinUnlocked(3));
    // Both bulk calls pass over the applied character, so the roster keeps one in use whichever is
    // called.
    model.UnlockAllSkins();
    EXPECT_EQ(States(model), (std::vector<CS>{CS::Unlocked, CS::Unlocked, CS::Applied}));
    model.LockNotAppliedSkins();
    EXPECT_EQ(States(model), (std::vector<CS>{CS::Locked, CS::Locked, CS::Applied}));
}

namespace {
// Builds its own runtime, because the model's saving depends on the IsEditor option given at
// construction.
class EditorCharactersModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps runs at the same time out of each other's folder.
        Folder = std::filesystem::temp_directory_path() / ("critterhold_characters_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(Folder);
        Engine::PlayerPrefs::SetDataDirectory(Folder);
        Engine::RuntimeOptions options;
        options.IsEditor = true;
        Runtime = std::make_unique<Engine::Runtime>(std::move(options));
    }
    void TearDown() override {
        // The runtime ends first, then the preferences let go of the folder, and only then is it
        // deleted. The error code overload keeps a failed deletion from throwing out of TearDown.
        Runtime.reset();
        Engine::PlayerPrefs::SetDataDirectory({});
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
    std::filesystem::path Folder;
    std::unique_ptr<Engine::Runtime> Runtime;
};
} // namespace

TEST_F(EditorCharactersModelTest, NothingIsSavedWhereProgressIsNotKept) {
    CharactersModel model(Roster(2));
    // The same call that saved in the test before this fixture must leave the key empty here.
    model.SetActiveSkinIndex(1);
    EXPECT_TRUE(Engine::PlayerPrefs::GetString(CharactersModel::StateKey).empty());
}
