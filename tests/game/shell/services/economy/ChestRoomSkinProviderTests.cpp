/*
 * Checks that the chest room offers the first common hat still locked in the shop model, whatever
 * iteration it is asked for. The provider shares the model with the test, so each state change
 * shows in its next answer.
 */
#include "game/shell/services/economy/ChestRoomSkinProvider.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

SkinShopBundleSettingsData Bundle(SkinRarity rarity, int count) {
    SkinShopBundleSettingsData bundle;
    bundle.Rarity = rarity;
    bundle.IsLocked = true;
    for (int i = 0; i < count; ++i) {
        SkinShopSkinSettingsData item;
        // The prefix tells the rarities apart: the common hat at index 1 has the asset name C1,
        // without folder or extension.
        item.SpriteReference.SetAssetPath("Assets/Resources/Sprites/Hats/" + std::string(rarity == SkinRarity::Common ? "C" : "P") +
                                          std::to_string(i) + ".png");
        bundle.Items.push_back(item);
    }
    return bundle;
}

} // namespace

TEST(ChestRoomSkinProvider, OffersTheFirstLockedCommonHatWhateverTheIteration) {
    auto model = std::make_shared<SkinShopModel>();
    // Premium comes first, so taking the first bundle by position would offer the wrong hat.
    model->Initialize({Bundle(SkinRarity::Premium, 2), Bundle(SkinRarity::Common, 3)});
    ChestRoomSkinProvider provider(model);
    model->SetSkinState(SkinType::Hat, SkinRarity::Common, 0, SkinState::Owned);
    ASSERT_TRUE(provider.HasAvailableSkins());
    for (int iteration : {0, 1, 7}) {
        EXPECT_EQ(provider.GetSkinIndex(iteration), 1);
        EXPECT_EQ(provider.GetSkinData(iteration)->Name(), "C1");
        EXPECT_EQ(dynamic_cast<AssetReference&>(provider.GetLoadableSprite(iteration)).AssetName(), "C1");
    }
    // Premium hats are never the chest room's.
    model->SetSkinState(SkinType::Hat, SkinRarity::Common, 1, SkinState::Unlocked);
    // Hats 0, 1 and 2 are now owned, unlocked and equipped. None is still locked, so the index
    // becomes -1.
    model->SetSkinState(SkinType::Hat, SkinRarity::Common, 2, SkinState::Equipped);
    EXPECT_FALSE(provider.HasAvailableSkins());
    EXPECT_EQ(provider.GetSkinIndex(0), -1);
}
