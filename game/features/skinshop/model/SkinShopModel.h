#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/events/Signal.h"
#include "game/features/skinshop/model/SkinData.h"
#include "game/features/skinshop/model/SkinShopSettings.h"
#include "game/shell/assets/ILoadableAsset.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Game {

// The hat catalogue: every skin's state, the worn skin of each type and the index the last
// reward unlocked, kept in the stored document "SkinShopModel". Every feature that grants a hat
// works on this one instance; nothing else keeps hat state.
//
// Lookups of a missing bundle, index or worn skin throw CorvaneException; callers check first
// (HasActiveSkin, HasLockedSkins, an index of 0 or more). No change saves: the state controller
// saves on the events that follow changes.
class SkinShopModel {
public:
    static constexpr const char* ShopStateKey = "SkinShopModel";
    using Skins = std::vector<std::shared_ptr<SkinData>>;

    SkinShopModel() = default;

    // Fired whenever a skin that was not owned becomes owned.
    Corvane::Signals::Signal<> NewSkinCollected;

    void Initialize(const std::vector<SkinShopBundleSettingsData>& bundles) { InitBundles(bundles); }
    // Builds the catalogue; a second build is refused with a warning and changes nothing.
    void InitBundles(const std::vector<SkinShopBundleSettingsData>& bundles);
    bool IsInitialized() const { return _isInitialized; }

    // Copies the stored states back onto the catalogue. A damaged document is kept aside and
    // the built states stay; a stored skin the catalogue no longer has is skipped with a warning.
    void LoadState();
    // Writes the document (whether or not progress saving is available).
    void SaveState() const;
    // The document's text, keys in stored order.
    std::string ToJsonText() const;
    // The sprite references of all skins in catalogue order.
    std::vector<ILoadableAsset*> GetLoadableSprites() const;

    const std::vector<std::shared_ptr<SkinShopBundleData>>& Bundles() const { return _bundles; }
    int32_t LastUnlockedSkinIndex() const { return _lastUnlockedSkinIndex; }

    // Lookups.
    const Skins& GetSkinsData(SkinType type) const;
    const Skins& GetSkinsData(SkinType type, SkinRarity rarity) const;
    std::shared_ptr<SkinData> GetSkinData(SkinType type, SkinRarity rarity, int index) const;
    SkinState GetSkinState(SkinType type, SkinRarity rarity, int index) const;
    bool HasActiveSkin(SkinType type) const;
    std::shared_ptr<SkinData> GetActiveSkinData(SkinType type) const;
    int GetActiveSkinIndex(SkinType type) const;
    // The reward-hat probe: positions startIndex + i clamped into the bundle, i = 0 .. n-1; the
    // first Locked skin, or none (-1).
    std::shared_ptr<SkinData> GetFirstLockedSkin(SkinType type, SkinRarity rarity, int startIndex) const;
    int GetFirstLockedSkinIndex(SkinType type, SkinRarity rarity, int startIndex) const;
    // The reward rotation of the one-time offer.
    std::shared_ptr<SkinData> GetNotOwnedSkinData(SkinType type, int iteration) const;
    Skins GetNotLockedSkins(SkinType type) const;
    Skins GetUnlockedSkins(SkinType type) const;
    Skins GetNotOwnedSkins(SkinType type) const;
    Skins GetNotOwnedSkins(SkinType type, SkinRarity rarity) const;
    int GetOwnedSkinsCount(SkinType type, SkinRarity rarity) const;
    int GetNotOwnedSkinsCount(SkinType type, SkinRarity rarity) const;
    int GetSkinsCount(SkinType type) const;
    int GetSkinsCount(SkinType type, SkinRarity rarity) const;
    bool HasLockedSkins(SkinType type, SkinRarity rarity) const;
    bool HasUnlockedSkins(SkinType type) const;
    bool HasUnlockedSkins(SkinType type, SkinRarity rarity) const;
    bool HasSkinsWithState(SkinType type, SkinState state) const;
    bool HasSkinsWithState(SkinType type, SkinRarity rarity, SkinState state) const;
    bool HasNotLockedSkins(SkinType type) const;
    bool HasNotOwnedSkins(SkinType type) const;
    int GetTotalUnlockedSkins() const;

    // Changes.
    void SetActiveSkin(const SkinData& skin) { SetActiveSkin(skin.Type(), skin.Rarity(), skin.Index()); }
    void SetActiveSkin(SkinType type, SkinRarity rarity, int index);
    void ResetActiveSkin(SkinType type);
    void SetSkinUnlocked(const SkinData& skin) { SetSkinUnlocked(skin.Type(), skin.Rarity(), skin.Index()); }
    void SetSkinUnlocked(SkinType type, SkinRarity rarity, int index);
    void SetSkinOwned(SkinType type, SkinRarity rarity, int index);
    // Writes the state only: no signal, no active-map bookkeeping (developer start values).
    void SetSkinState(SkinType type, SkinRarity rarity, int index, SkinState state);

private:
    const SkinShopBundleData* FindBundle(SkinType type, SkinRarity rarity) const;
    bool FindSkin(SkinType type, SkinRarity rarity, int index) const;

    std::vector<std::shared_ptr<SkinShopBundleData>> _bundles;
    int32_t _lastUnlockedSkinIndex = 0;
    std::map<SkinType, std::shared_ptr<SkinData>> _activeSkins;
    std::vector<std::pair<SkinType, Skins>> _skinsByType; // in the order the types first appear
    std::vector<SpriteReference*> _loadableSprites;
    bool _isInitialized = false;
};
REFLECT_TYPE(SkinShopModel);

} // namespace Game
