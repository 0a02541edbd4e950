/*
 * Builds small hat catalogues for the skin shop tests and turns results into values that are easy
 * to compare or print. Bundle produces the settings a model is initialised from, States reads the
 * resulting states back in list order, and AllText joins the captured log for failure messages.
 */
#pragma once

#include "game/features/skinshop/model/SkinShopModel.h"
#include "game/features/skinshop/model/SkinShopSettings.h"
#include "tests/game/shell/state/StateFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace SkinShopTest {

using namespace Game;

// A bundle of `count` hats named "<prefix>0", "<prefix>1", ...
inline SkinShopBundleSettingsData Bundle(SkinRarity rarity, int count, bool locked, bool alwaysEquipped = false,
                                         const std::string& prefix = "Hat") {
    SkinShopBundleSettingsData bundle;
    bundle.Type = SkinType::Hat;
    bundle.Rarity = rarity;
    bundle.IsLocked = locked;
    bundle.IsAlwaysEquipped = alwaysEquipped;
    for (int i = 0; i < count; ++i) {
        SkinShopSkinSettingsData item;
        // Names repeat across bundles that share a prefix, so a test that tells hats apart by name
        // passes a different one.
        const std::string name = prefix + std::to_string(i);
        item.SpriteReference.SetAssetPath("Assets/Resources/Sprites/Hats/" + name + ".png");
        item.PrefabReference.SetAssetPath("Assets/Resources/Hats/" + name + "_3D.prefab");
        // Hair styles cycle through the values 0 to 4, so item 6 gets 1.
        item.HairStyle = static_cast<SkinHairStyle>(i % 5);
        bundle.Items.push_back(item);
    }
    return bundle;
}

inline std::vector<SkinState> States(const SkinShopModel::Skins& skins) {
    std::vector<SkinState> states;
    for (const auto& skin : skins) states.push_back(skin->State);
    return states;
}

using StateFixture = Game::Testing::StateTest;

inline std::string AllText(const Engine::LogCapture& log) {
    std::string text;
    for (const std::string& line : log.Messages()) text += line + "\n";
    return text;
}

} // namespace SkinShopTest
