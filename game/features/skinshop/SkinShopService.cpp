/*
 * Looks catalogue skins up in the designer's settings, with every query going through
 * GetBundleData's linear search and a missing bundle ending in null, Full or false instead of an
 * exception.
 */
#include "game/features/skinshop/SkinShopService.h"

namespace Game {

const SkinShopBundleSettingsData* SkinShopService::GetBundleData(SkinType type, SkinRarity rarity) const {
    for (const SkinShopBundleSettingsData& bundle : _settings->Bundles)
        if (bundle.Type == type && bundle.Rarity == rarity) return &bundle;
    return nullptr;
}

const SkinShopSkinSettingsData* SkinShopService::GetSkinSettingsData(SkinType type, SkinRarity rarity, int index) const {
    const SkinShopBundleSettingsData* bundle = GetBundleData(type, rarity);
    // The negative test has to precede the cast, since -1 as size_t would be a huge number. The
    // returned pointer points into _settings, so it must not outlive the Bundles list.
    if (!bundle || index < 0 || static_cast<size_t>(index) >= bundle->Items.size()) return nullptr;
    return &bundle->Items[static_cast<size_t>(index)];
}

SkinHairStyle SkinShopService::GetHairStyle(const SkinData& skin) const {
    const SkinShopSkinSettingsData* item = GetSkinSettingsData(skin);
    return item ? item->HairStyle : SkinHairStyle::Full;
}

bool SkinShopService::IsAlwaysEquipped(SkinType type, SkinRarity rarity) const {
    const SkinShopBundleSettingsData* bundle = GetBundleData(type, rarity);
    return bundle && bundle->IsAlwaysEquipped;
}

} // namespace Game
