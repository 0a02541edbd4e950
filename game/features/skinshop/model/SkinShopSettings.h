#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/formatters/LongFormatter.h"
#include "framework/formatters/LongRoundingRule.h"
#include "game/shell/assets/ObjectTemplateReference.h"
#include "game/shell/assets/SpriteReference.h"
#include "game/shell/settings/features/SkinTypes.h"
#include "game/shell/settings/loading/SettingsReader.h"
#include "game/shell/settings/monsters/AssetReferenceJson.h"

#include <set>
#include <utility>
#include <vector>

namespace Game {

// One hat of a bundle: its shop icon, its 3D template and the hair it asks the character for.
struct SkinShopSkinSettingsData {
    ::Game::SpriteReference SpriteReference;
    ObjectTemplateReference PrefabReference;
    SkinHairStyle HairStyle = SkinHairStyle::Cropped;

    ENGINE_JSON_FIELDS(SkinShopSkinSettingsData, SpriteReference, PrefabReference, HairStyle)
};

// A group of hats of one type and rarity. IsLocked: its hats start Locked (else Unlocked).
// IsAlwaysEquipped: its first hat is owned from the start and worn whenever nothing else of
// its type is.
struct SkinShopBundleSettingsData {
    SkinType Type = SkinType::Hat;
    SkinRarity Rarity = SkinRarity::Common;
    bool IsLocked = false;
    bool IsAlwaysEquipped = false;
    std::vector<SkinShopSkinSettingsData> Items;

    ENGINE_JSON_FIELDS(SkinShopBundleSettingsData, Type, Rarity, IsLocked, IsAlwaysEquipped, Items)
};

// The hat catalogue as authored, and how prices and the earn-gems video are sized.
class SkinShopSettings {
public:
    Corvane::Formatters::LongFormatter PriceFormatter;
    Corvane::Formatters::LongRoundingRule RoundRule;
    float BasePriceMultiplier = 1.0f;
    float EarnGemsMultiplier = 1.0f;
    std::vector<SkinShopBundleSettingsData> Bundles;

    void Validate(Settings::SettingsCheck& check) const {
        // The model looks bundles up by type and rarity: a second one could never be reached.
        std::set<std::pair<SkinType, SkinRarity>> seen;
        for (size_t i = 0; i < Bundles.size(); ++i) {
            const SkinShopBundleSettingsData& bundle = Bundles[i];
            const std::string field = Settings::SettingsReader::Index("Bundles", i);
            if (bundle.Items.empty()) check.Error(field + ".Items", "a bundle must hold at least one hat");
            if (!seen.emplace(bundle.Type, bundle.Rarity).second)
                check.Error(field, "a second bundle of " + ToString(bundle.Type) + ":" + ToString(bundle.Rarity) +
                                       " (each type and rarity has one bundle)");
            for (size_t k = 0; k < bundle.Items.size(); ++k) {
                const std::string item = Settings::SettingsReader::Index(field + ".Items", k);
                if (!IsDefined(bundle.Items[k].HairStyle)) check.Error(item + ".HairStyle", "names no hair style");
                if (!bundle.Items[k].SpriteReference.IsValid()) check.Error(item + ".SpriteReference", "names no sprite");
                if (!bundle.Items[k].PrefabReference.IsValid()) check.Error(item + ".PrefabReference", "names no template");
            }
        }
    }

    ENGINE_JSON_FIELDS(SkinShopSettings, PriceFormatter, RoundRule, BasePriceMultiplier, EarnGemsMultiplier, Bundles)
};
REFLECT_TYPE(SkinShopSettings);

} // namespace Game
