/*
 * Checks that loading SkinShopSettings refuses unusable bundles with an error that names the
 * field, and that the authored settings load with consistent hat names. The first test puts JSON
 * together from small text helpers and breaks one thing per case. The second loads the authored
 * settings and walks through their bundles.
 */
#include "game/features/skinshop/model/SkinShopSettings.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace Game;

namespace {

// Builds one item whose two paths derive from the same name. The text is inserted unescaped, so it
// must not contain quotes or backslashes.
std::string Item(const char* name, const char* hair = "Cropped") {
    return std::string(R"({"SpriteReference": "Assets/Resources/Sprites/Hats/)") + name + R"(.png", "PrefabReference": "Assets/Resources/Hats/)" +
           name + R"(_3D.prefab", "HairStyle": ")" + hair + "\"}";
}

// Takes the inside of the array, so several bundles are passed as one text with commas between
// them.
std::string WithBundles(const std::string& bundles) {
    return R"({"BasePriceMultiplier": 2, "EarnGemsMultiplier": 1, "Bundles": [)" + bundles + "]}";
}

} // namespace

TEST(SkinShopSettings, RefusesBundlesTheCatalogueCouldNotUseNamingTheField) {
    struct Case {
        const char* Name;
        std::string Text;
        const char* Field;
    };
    // The duplicate case writes its second pair as the numbers 0 and 1, which mean the same as
    // "Hat" and "Premium", so the pairs have to be compared after parsing. The last case spells
    // out its item because Item always puts the hair style in quotes, and a bare number is needed
    // there.
    const Case cases[] = {
        {"no items", WithBundles(R"({"Type": "Hat", "Rarity": "Common", "Items": []})"), "Bundles[0].Items"},
        {"duplicate pair",
         WithBundles(R"({"Type": "Hat", "Rarity": "Premium", "Items": [)" + Item("A") + R"(]}, {"Type": 0, "Rarity": 1, "Items": [)" +
                     Item("B") + "]}"),
         "Bundles[1]"},
        {"unknown hair", WithBundles(R"({"Type": "Hat", "Rarity": "Common", "Items": [)" + Item("A", "Mohawk") + "]}"),
         "Bundles[0].Items[0].HairStyle"},
        {"hair out of range", WithBundles(R"({"Type": "Hat", "Rarity": "Common", "Items": [{"SpriteReference": "Assets/Resources/S/A.png", "PrefabReference": "Assets/Resources/H/A.prefab", "HairStyle": 9}]})"),
         "Bundles[0].Items[0].HairStyle"},
    };
    for (const Case& c : cases) {
        Settings::SettingsReport report;
        SettingsTest::LoadText<SkinShopSettings>(c.Text, report);
        ASSERT_TRUE(report.HasErrors()) << c.Name;
        // Only the field path is searched for, so the wording of the error may change freely.
        EXPECT_NE(report.ErrorText().find(c.Field), std::string::npos) << c.Name << ": " << report.ErrorText();
    }
}

TEST(SkinShopSettings, TheAuthoredCatalogueLoadsWithStableDistinctNames) {
    Settings::SettingsReport report;
    auto settings = SettingsTest::LoadOne<SkinShopSettings>(SettingsTest::AuthoredSettings(), report);
    ASSERT_FALSE(report.HasErrors()) << report.ErrorText();
    ASSERT_TRUE(settings);
    bool alwaysEquipped = false;
    std::set<std::string> names;
    size_t hats = 0;
    for (const SkinShopBundleSettingsData& bundle : settings->Bundles) {
        // One such bundle anywhere in the list is enough.
        alwaysEquipped |= bundle.IsAlwaysEquipped;
        for (const SkinShopSkinSettingsData& item : bundle.Items) {
            ++hats;
            const std::string name = item.SpriteReference.AssetName();
            names.insert(name);
            // The template is named after its sprite plus a three-character suffix.
            const std::string prefab = item.PrefabReference.AssetName();
            EXPECT_EQ(prefab.size(), name.size() + 3) << prefab;
            // A reverse search starting at 0 can match only at the very beginning, so this tests
            // for a prefix: "Hat0_3D" passes for "Hat0".
            EXPECT_EQ(prefab.rfind(name, 0), 0u) << prefab;
        }
    }
    EXPECT_TRUE(alwaysEquipped);
    EXPECT_EQ(names.size(), hats); // a sprite name is a hat's identity
    EXPECT_GE(hats, 12u);
    EXPECT_EQ(settings->RoundRule.Round(1234), 1250); // the shared price rounding
}
