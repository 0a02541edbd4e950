#pragma once

#include "engine/reflect/Reflect.h"
#include "game/features/skinshop/model/SkinData.h"
#include "game/features/skinshop/model/SkinShopSettings.h"

#include <memory>

namespace Game {

// The designer's data behind a catalogue skin: its bundle, its item, its hair style.
class SkinShopService {
public:
    explicit SkinShopService(std::shared_ptr<SkinShopSettings> settings) : _settings(std::move(settings)) {}

    // The first bundle of that type and rarity; null when there is none.
    const SkinShopBundleSettingsData* GetBundleData(SkinType type, SkinRarity rarity) const;
    // The item at that index of the bundle; null when there is none.
    const SkinShopSkinSettingsData* GetSkinSettingsData(SkinType type, SkinRarity rarity, int index) const;
    const SkinShopSkinSettingsData* GetSkinSettingsData(const SkinData& skin) const {
        return GetSkinSettingsData(skin.Type(), skin.Rarity(), skin.Index());
    }
    // The item's hair style; Full (as with no hat) for a skin the settings do not hold.
    SkinHairStyle GetHairStyle(const SkinData& skin) const;
    bool IsAlwaysEquipped(SkinType type, SkinRarity rarity) const;

private:
    std::shared_ptr<SkinShopSettings> _settings;
};
REFLECT_TYPE(SkinShopService);

} // namespace Game
