/*
 * Pins down how SkinShopModel builds its catalogue, changes hat states, writes them as JSON and
 * reads them back. Build initialises the fixture's model and keeps the bundles, so that Reloaded
 * can set up a second model over the same catalogue and load what the first one saved. Other tests
 * put hand-written text in the store and call LoadState to see which entries apply, which are
 * skipped and which count as damage. Two rules run through the tests: one type has at most one
 * worn hat, and stored data adjusts only hats the catalogue contains.
 */
#include "framework/container/CorvaneException.h"
#include "tests/game/features/skinshop/SkinShopTestSupport.h"

#include <gtest/gtest.h>

using namespace SkinShopTest;

namespace {

constexpr SkinType Hat = SkinType::Hat;
constexpr SkinRarity Common = SkinRarity::Common;
constexpr SkinRarity Premium = SkinRarity::Premium;
using S = SkinState;

class SkinShopModelTest : public StateFixture {
protected:
    // Meant to be called once per test, since a model refuses a second catalogue. The bundles are
    // kept in the fixture because Reloaded needs the same ones.
    void Build(std::vector<SkinShopBundleSettingsData> bundles) {
        settings = std::move(bundles);
        model.Initialize(settings);
    }
    // A fresh model over the same catalogue that loads what the store holds.
    std::unique_ptr<SkinShopModel> Reloaded() {
        auto fresh = std::make_unique<SkinShopModel>();
        fresh->Initialize(settings);
        fresh->LoadState();
        return fresh;
    }
    // Assigns the states to indices 0, 1, 2 and so on within one rarity. Hats beyond the end of
    // the list keep the state they had.
    void SetStates(std::initializer_list<SkinState> states, SkinRarity rarity = Common) {
        int i = 0;
        for (SkinState state : states) model.SetSkinState(Hat, rarity, i++, state);
    }
    std::vector<SkinShopBundleSettingsData> settings;
    SkinShopModel model;
};

} // namespace

TEST_F(SkinShopModelTest, StoresTheDocumentInItsExactStoredForm) {
    Build({Bundle(Common, 2, true)});
    model.SetActiveSkin(Hat, Common, 0);
    // States are stored as numbers: the worn hat appears as 3 and the locked one as 0. Renumbering
    // SkinState, renaming a field or changing the field order would fail here, before it could
    // misread documents already saved.
    EXPECT_EQ(model.ToJsonText(),
              R"({"_bundles":[{"_type":0,"_rarity":0,"_skins":[{"_index":0,"_teasingCounter":0,"_type":0,"_rarity":0,"State":3},)"
              R"({"_index":1,"_teasingCounter":0,"_type":0,"_rarity":0,"State":0}]}],"_lastUnlockedSkinIndex":0})");
    model.SaveState();
    EXPECT_EQ(StoredOnDisk(SkinShopModel::ShopStateKey), model.ToJsonText()); // flushed at once
}

TEST_F(SkinShopModelTest, ARoundTripKeepsStatesCountersKeyOrderAndTheWornHat) {
    Build({Bundle(Common, 4, true, true), Bundle(Premium, 3, false, false, "Gold")});
    // The hats get different states and counters, so a value lost or applied to the wrong hat
    // shows up after reloading. Premium 1 is worn, which also makes the worn hat come from the
    // second bundle.
    model.SetSkinUnlocked(Hat, Common, 2);
    model.SetActiveSkin(Hat, Premium, 1);
    model.SetSkinOwned(Hat, Common, 3);
    model.GetSkinData(Hat, Premium, 2)->IncreaseTeasingCounter();
    model.GetSkinData(Hat, Premium, 2)->IncreaseTeasingCounter();
    model.SaveState();

    auto loaded = Reloaded();
    EXPECT_EQ(loaded->ToJsonText(), model.ToJsonText());
    EXPECT_EQ(States(loaded->GetSkinsData(Hat)), States(model.GetSkinsData(Hat)));
    EXPECT_EQ(loaded->GetActiveSkinData(Hat)->Name(), "Gold1");
    // Still the index of the hat passed to SetSkinUnlocked. Wearing premium 1 and owning common 3
    // afterwards did not move it.
    EXPECT_EQ(loaded->LastUnlockedSkinIndex(), 2);
    EXPECT_EQ(loaded->GetSkinData(Hat, Premium, 2)->TeasingCounter(), 2);
    // The type array and the bundles share their skins.
    EXPECT_EQ(loaded->GetSkinsData(Hat)[4].get(), loaded->GetSkinData(Hat, Premium, 0).get());
    EXPECT_EQ(Log.Count(Engine::LogType::Warning), 0);
}

TEST_F(SkinShopModelTest, AStoredSkinTheCatalogueNoLongerHasIsSkippedAndTheRestApplies) {
    Build({Bundle(Common, 3, true)});
    // Of the seven entries only the first and the last apply. The others name an index, rarity or
    // type that the catalogue lacks, carry a state outside the enum, or are not objects. Each
    // entry is looked up by its own type and rarity and not by those of the bundle around it,
    // which is why the third is reported as 0:1.
    Store(SkinShopModel::ShopStateKey,
          R"({"_bundles":[{"_type":0,"_rarity":0,"_skins":[)"
          R"({"_index":0,"_teasingCounter":4,"_type":0,"_rarity":0,"State":2},)"
          R"({"_index":7,"_teasingCounter":0,"_type":0,"_rarity":0,"State":3},)"
          R"({"_index":1,"_teasingCounter":0,"_type":0,"_rarity":1,"State":3},)"
          R"({"_index":1,"_teasingCounter":0,"_type":5,"_rarity":0,"State":3},)"
          R"({"_index":2,"_teasingCounter":0,"_type":0,"_rarity":0,"State":9},)"
          R"("nonsense",)"
          R"({"_index":2,"_teasingCounter":1,"_type":0,"_rarity":0,"State":1}]}],"_lastUnlockedSkinIndex":2})");
    model.LoadState();
    // Hat 1 is named only by entries of a foreign rarity or type, so it keeps the Locked state it
    // was built with. Hat 2 gets its state from the last entry, which shows that reading goes on
    // after the bad ones.
    EXPECT_EQ(States(model.GetSkinsData(Hat)), (std::vector<S>{S::Owned, S::Locked, S::Unlocked}));
    // The entries that claim to be equipped match no hat, so none may end up worn.
    EXPECT_FALSE(model.HasActiveSkin(Hat));
    EXPECT_EQ(model.GetSkinData(Hat, Common, 0)->TeasingCounter(), 4);
    EXPECT_EQ(model.LastUnlockedSkinIndex(), 2);
    EXPECT_TRUE(Log.Contains("the catalogue has no skin 0:0 with index 7")) << AllText(Log);
    EXPECT_TRUE(Log.Contains("the catalogue has no skin 0:1 with index 1"));
    EXPECT_TRUE(Log.Contains("the catalogue has no skin 5:0 with index 1"));
    // Positions count from zero, so this path names the entry with state 9.
    EXPECT_TRUE(Log.Contains("_bundles[0]._skins[4]"));
    // Entries that could not be read at all are damage: the text is kept aside.
    EXPECT_FALSE(Engine::PlayerPrefs::GetString("SkinShopModel.damaged").empty());
}

TEST_F(SkinShopModelTest, OfTwoStoredEquippedHatsTheLaterIsWornAndTheEarlierOwned) {
    // The two equipped hats lie in bundles of different rarity, because the limit of one worn hat
    // holds for the whole type.
    Build({Bundle(Common, 2, true), Bundle(Premium, 2, true, false, "Gold")});
    int collected = 0;
    // Attached before loading, so a signal sent by LoadState itself would be counted.
    model.NewSkinCollected.AddListener([&] { ++collected; });
    Store(SkinShopModel::ShopStateKey,
          R"({"_bundles":[{"_type":0,"_rarity":0,"_skins":[{"_index":1,"_teasingCounter":0,"_type":0,"_rarity":0,"State":3}]},)"
          R"({"_type":0,"_rarity":1,"_skins":[{"_index":0,"_teasingCounter":0,"_type":0,"_rarity":1,"State":3}]}],"_lastUnlockedSkinIndex":0})");
    model.LoadState();
    EXPECT_EQ(model.GetSkinState(Hat, Common, 1), S::Owned);
    EXPECT_EQ(model.GetActiveSkinData(Hat)->Name(), "Gold0");
    EXPECT_EQ(model.GetSkinState(Hat, Premium, 0), S::Equipped);
    EXPECT_EQ(collected, 0); // loading collects nothing new
}

TEST_F(SkinShopModelTest, ADamagedDocumentIsKeptAsideAndTheBuiltStatesStay) {
    // One bundle starts locked and the other unlocked, so states reset to a single default would
    // be noticed.
    Build({Bundle(Common, 2, true), Bundle(Premium, 1, false)});
    // The first text is cut off and cannot be parsed. The other two are valid JSON, but an array
    // and a string where an object is expected.
    for (const char* text : {"{\"_bundles\":[", "[1,2,3]", "\"text\""}) {
        Store(SkinShopModel::ShopStateKey, text);
        model.LoadState();
        EXPECT_EQ(States(model.GetSkinsData(Hat)), (std::vector<S>{S::Locked, S::Locked, S::Unlocked})) << text;
        EXPECT_TRUE(Log.Contains("Can't load T from key \"SkinShopModel\": ")) << AllText(Log);
    }
    // Three damaged texts were loaded, yet the first is the one kept: a later one does not replace
    // the copy put aside earlier.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("SkinShopModel.damaged"), "{\"_bundles\":[");
    // The next save writes a sound document over it.
    model.SaveState();
    EXPECT_EQ(Reloaded()->ToJsonText(), model.ToJsonText());
}

TEST_F(SkinShopModelTest, TheRewardProbeLooksFromTheStartIndexOnwardsClampedIntoTheBundle) {
    Build({Bundle(Common, 5, false)});
    struct Case {
        std::initializer_list<SkinState> States;
        int Start;
        int Found;
    };
    // With five hats the start index is clamped to the range 0 to 4. Starts 9 and 2147483647 both
    // become 4, so only the last hat is looked at and the answer depends on that hat alone; the
    // huge value also shows that the search does not overflow.
    const Case cases[] = {
        {{S::Unlocked, S::Locked, S::Owned, S::Owned, S::Owned}, 0, 1},
        {{S::Unlocked, S::Locked, S::Owned, S::Owned, S::Owned}, 2, -1}, // never goes back
        {{S::Unlocked, S::Locked, S::Owned, S::Owned, S::Owned}, -3, 1}, // clamped to 0 first
        {{S::Locked, S::Locked, S::Locked, S::Locked, S::Owned}, 9, -1}, // only the last skin, n times
        {{S::Owned, S::Owned, S::Owned, S::Owned, S::Locked}, 9, 4},
        {{S::Owned, S::Owned, S::Owned, S::Owned, S::Locked}, 2147483647, 4},
        {{S::Locked, S::Locked, S::Locked, S::Locked, S::Locked}, 3, 3},
    };
    for (const Case& c : cases) {
        // Sets all five hats, so nothing carries over from the row before.
        SetStates(c.States);
        EXPECT_EQ(model.GetFirstLockedSkinIndex(Hat, Common, c.Start), c.Found) << "start " << c.Start;
        const auto skin = model.GetFirstLockedSkin(Hat, Common, c.Start);
        // The two lookups must agree: where the index version answers -1, this one returns a null
        // skin.
        EXPECT_EQ(skin ? skin->Index() : -1, c.Found);
    }
}

TEST_F(SkinShopModelTest, TheRewardRotationSkipsOwnedHatsUpToTheIteration) {
    Build({Bundle(Common, 3, false), Bundle(Premium, 2, false)});
    SetStates({S::Owned, S::Locked, S::Locked});
    SetStates({S::Owned, S::Unlocked}, Premium);
    // Hats 1, 2 and 4 are not owned. The expected hat follows from the iteration minus the owned
    // hats at positions 0 to that iteration, wrapped over those three. Iteration 3 gives 3 - 2 =
    // 1, which is hat 2; iteration 5 gives 5 - 2 = 3, which wraps to 0 and hat 1; iteration 0
    // gives -1, which wraps to the last, hat 4.
    const std::pair<int, int> cases[] = {{0, 4}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {5, 1}, {100, 4}};
    const auto& all = model.GetSkinsData(Hat);
    for (const auto& [iteration, position] : cases)
        EXPECT_EQ(model.GetNotOwnedSkinData(Hat, iteration), all[static_cast<size_t>(position)]) << iteration;
    EXPECT_TRUE(Log.Contains("Iteration:0, Available:3/5, Owned:1"));

    // A worn hat counts as owned, so nothing is left to offer, and the model throws instead of
    // returning a null skin.
    SetStates({S::Owned, S::Equipped, S::Owned});
    SetStates({S::Owned, S::Owned}, Premium);
    try {
        model.GetNotOwnedSkinData(Hat, 0);
        FAIL() << "no exception";
    } catch (const Corvane::DataTypes::CorvaneException& e) {
        EXPECT_STREQ(e.what(), "[SkinShopModel] There is no available skins");
    }
}

TEST_F(SkinShopModelTest, EquippingKeepsOneWornHatPerTypeAndSignalsOnlyNewOnes) {
    Build({Bundle(Common, 3, true), Bundle(Premium, 2, false)});
    int collected = 0;
    model.NewSkinCollected.AddListener([&] { ++collected; });
    // The hat goes straight from Locked to Equipped, and this counts as collecting it.
    model.SetActiveSkin(Hat, Common, 1);
    EXPECT_EQ(collected, 1);
    model.SetActiveSkin(Hat, Common, 1); // already worn: stays, no signal
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(model.GetSkinState(Hat, Common, 1), S::Equipped);
    model.SetActiveSkin(Hat, Premium, 0);
    EXPECT_EQ(collected, 2);
    // Replacing a worn hat, even by one of another rarity, leaves it owned and never locks it
    // again.
    EXPECT_EQ(model.GetSkinState(Hat, Common, 1), S::Owned);
    model.SetActiveSkin(Hat, Common, 1); // owned already: no signal
    EXPECT_EQ(collected, 2);
    EXPECT_EQ(model.GetActiveSkinIndex(Hat), 1);
    model.ResetActiveSkin(Hat);
    EXPECT_FALSE(model.HasActiveSkin(Hat));
    EXPECT_EQ(model.GetSkinState(Hat, Common, 1), S::Owned);
    model.SetSkinUnlocked(Hat, Common, 1); // an owned hat unlocked again
    EXPECT_EQ(model.GetSkinState(Hat, Common, 1), S::Unlocked);
    EXPECT_EQ(model.LastUnlockedSkinIndex(), 1);
    // Owning a hat without wearing it signals as well. The unlock just before did not, so the
    // count rises from 2 to 3 only.
    model.SetSkinOwned(Hat, Common, 2);
    EXPECT_EQ(collected, 3);
    EXPECT_EQ(model.GetTotalUnlockedSkins(), 2); // common 1 and premium 1 (premium 0 was worn, now owned)
}

TEST_F(SkinShopModelTest, LookupsOfWhatTheCatalogueLacksThrowNamedErrors) {
    Build({Bundle(Common, 2, true)});
    // Turns the thrown error into text that can be compared. A call that does not throw yields "no
    // exception" and so fails the comparison; exceptions of other types pass through and fail the
    // test.
    auto message = [](auto call) {
        try {
            call();
        } catch (const Corvane::DataTypes::CorvaneException& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    // A rarity without any bundle is reported as a missing group, while a bad index inside an
    // existing bundle, below zero or past its end, names that index.
    EXPECT_EQ(message([&] { model.GetSkinsData(Hat, Premium); }), "[SkinShopModel] There is no skins of type \"Hat:Premium\".");
    EXPECT_EQ(message([&] { model.GetSkinData(Hat, Common, 2); }),
              "[SkinShopModel] There is no skin of type \"Hat:Common\" with index 2.");
    EXPECT_EQ(message([&] { model.GetSkinData(Hat, Common, -1); }),
              "[SkinShopModel] There is no skin of type \"Hat:Common\" with index -1.");
    EXPECT_EQ(message([&] { model.GetActiveSkinIndex(Hat); }), "[SkinShopModel] There is no active skin of type \"Hat\".");
    EXPECT_EQ(message([&] { model.SetActiveSkin(Hat, Common, 5); }),
              "[SkinShopModel] There is no skin of type \"Hat:Common\" with index 5.");
    EXPECT_FALSE(model.HasActiveSkin(Hat)); // the refused equip changed nothing
}

TEST_F(SkinShopModelTest, ASecondCatalogueBuildIsRefusedAndChangesNothing) {
    Build({Bundle(Common, 2, true)});
    model.SetActiveSkin(Hat, Common, 1);
    // The second catalogue would have six hats of other starting states, so even a partial rebuild
    // would show in the counts, the worn hat or the sprite list below.
    model.InitBundles({Bundle(Common, 5, false), Bundle(Premium, 1, false)});
    EXPECT_TRUE(Log.Contains("The catalogue is built already"));
    EXPECT_EQ(model.GetSkinsCount(Hat), 2);
    EXPECT_EQ(model.GetActiveSkinIndex(Hat), 1);
    EXPECT_EQ(model.GetLoadableSprites().size(), 2u);
}

TEST_F(SkinShopModelTest, CountsAndListsFollowCatalogueOrder) {
    Build({Bundle(Common, 3, true), Bundle(Premium, 2, false, false, "Gold")});
    SetStates({S::Owned, S::Locked, S::Unlocked});
    model.SetActiveSkin(Hat, Premium, 1);
    // The catalogue now reads Owned, Locked, Unlocked for common and Unlocked, Equipped for
    // premium. The worn hat counts as owned, so three are not owned: common 1, common 2 and
    // premium 0. Only common 1 is locked, which leaves four that are not.
    EXPECT_EQ(model.GetSkinsCount(Hat), 5);
    EXPECT_EQ(model.GetSkinsCount(Hat, Premium), 2);
    EXPECT_EQ(model.GetOwnedSkinsCount(Hat, Common), 1);
    EXPECT_EQ(model.GetNotOwnedSkinsCount(Hat, Common), 2);
    EXPECT_EQ(model.GetNotLockedSkins(Hat).size(), 4u);
    EXPECT_EQ(model.GetUnlockedSkins(Hat).size(), 2u);
    EXPECT_EQ(model.GetNotOwnedSkins(Hat).size(), 3u);
    EXPECT_EQ(model.GetNotOwnedSkins(Hat, Premium).size(), 1u);
    EXPECT_TRUE(model.HasLockedSkins(Hat, Common));
    EXPECT_FALSE(model.HasLockedSkins(Hat, Premium));
    EXPECT_TRUE(model.HasSkinsWithState(Hat, Premium, S::Equipped));
    EXPECT_FALSE(model.HasSkinsWithState(Hat, Common, S::Equipped));
    EXPECT_TRUE(model.HasUnlockedSkins(Hat, Premium));
    EXPECT_TRUE(model.HasNotOwnedSkins(Hat));
    std::vector<std::string> sprites;
    for (ILoadableAsset* asset : model.GetLoadableSprites()) sprites.push_back(dynamic_cast<AssetReference*>(asset)->AssetName());
    // Sprites come bundle by bundle and in item order within each; the second prefix makes a swap
    // visible.
    EXPECT_EQ(sprites, (std::vector<std::string>{"Hat0", "Hat1", "Hat2", "Gold0", "Gold1"}));
    EXPECT_EQ(model.GetSkinData(Hat, Premium, 1)->ToString(), "[SkinData] Index:1, Type:Hat, Rarity:Premium.");
}

TEST_F(SkinShopModelTest, AHatStoredTwiceTakesItsLastStateAndIsOnlyWornWhenThatIsEquipped) {
    Build({Bundle(Common, 2, true)});
    // The same hat is stored as equipped first and as owned after that. The second entry must also
    // undo the wearing, or the model would report an active hat whose state is only Owned.
    Store(SkinShopModel::ShopStateKey,
          R"({"_bundles":[{"_type":0,"_rarity":0,"_skins":[{"_index":0,"_teasingCounter":0,"_type":0,"_rarity":0,"State":3},)"
          R"({"_index":0,"_teasingCounter":0,"_type":0,"_rarity":0,"State":2}]}],"_lastUnlockedSkinIndex":0})");
    model.LoadState();
    EXPECT_EQ(model.GetSkinState(Hat, Common, 0), S::Owned);
    EXPECT_FALSE(model.HasActiveSkin(Hat));
}
