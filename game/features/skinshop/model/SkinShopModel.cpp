/*
 * Holds the skin catalogue and its progress. InitBundles creates one SkinData per settings item
 * and shares it between the bundle list and the per-type list, so a state changed through one is
 * seen through the other. LoadState then lays stored states over those objects, and ToJsonText
 * writes them back in the same shape. The worn hat is recorded twice, as State Equipped and as the
 * type's entry in _activeSkins; SetActiveSkin and ResetActiveSkin change both together. Queries by
 * type and rarity throw when there is no such bundle, while queries by type alone treat an unknown
 * type as empty.
 */
#include "game/features/skinshop/model/SkinShopModel.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "framework/container/CorvaneException.h"
#include "game/shell/state/StorageUtil.h"

#include <algorithm>
#include <optional>

namespace Game {

namespace {

using Corvane::DataTypes::CorvaneException;

std::string Pair(SkinType type, SkinRarity rarity) { return ToString(type) + ":" + ToString(rarity); }

// A whole number of the stored document, when the value is one that fits 32 bits.
std::optional<int32_t> StoredInt(const Engine::Json& object, const char* key) {
    // A missing key and a float such as 3.0 both give nullopt, so callers cannot tell an absent
    // field from an unusable one.
    auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return std::nullopt;
    const int64_t value = found->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

void Warn(const std::string& where, const std::string& message) {
    Engine::Log::Warning(std::string("Can't load ") + where + " of \"" + SkinShopModel::ShopStateKey + "\": " + message +
                         "; it is skipped");
}

} // namespace

void SkinShopModel::InitBundles(const std::vector<SkinShopBundleSettingsData>& bundles) {
    // A second build would replace the SkinData objects that _activeSkins and the pointers in
    // _loadableSprites refer to, and lose the loaded states.
    if (_isInitialized) {
        Engine::Log::Warning("[SkinShopModel] The catalogue is built already; the second build is ignored.");
        return;
    }
    _isInitialized = true;
    _bundles.clear();
    for (const SkinShopBundleSettingsData& entry : bundles) {
        Skins skins;
        for (size_t i = 0; i < entry.Items.size(); ++i) {
            const SkinShopSkinSettingsData& item = entry.Items[i];
            // The position in Items becomes the skin's index, which is also its key in the stored
            // document: reordering the items of a bundle hands stored states to other hats. The
            // state given here lasts only until LoadState finds an entry for the skin.
            skins.push_back(std::make_shared<SkinData>(static_cast<int32_t>(i), entry.Type, entry.Rarity,
                                                       entry.IsLocked ? SkinState::Locked : SkinState::Unlocked,
                                                       item.SpriteReference, item.PrefabReference));
        }
        _bundles.push_back(std::make_shared<SkinShopBundleData>(entry.Type, entry.Rarity, std::move(skins)));
    }
    for (const auto& bundle : _bundles) {
        auto typed = std::find_if(_skinsByType.begin(), _skinsByType.end(), [&](const auto& e) { return e.first == bundle->Type(); });
        // Each type is gathered once, at its first bundle. With two Hat bundles of 3 and 2 items,
        // the first pass makes one list of 5 in bundle order and the second is skipped, so no
        // sprite is listed twice.
        if (typed != _skinsByType.end()) continue;
        Skins all;
        for (const auto& other : _bundles)
            if (other->Type() == bundle->Type()) all.insert(all.end(), other->Skins().begin(), other->Skins().end());
        // These are plain pointers into the SkinData objects, valid because the bundles keep those
        // objects alive.
        for (const auto& skin : all) _loadableSprites.push_back(&skin->SpriteReference);
        _skinsByType.emplace_back(bundle->Type(), std::move(all));
    }
}

// Applies the stored document to the catalogue already built, so InitBundles must run first;
// otherwise no entry finds its skin. Skins the document does not mention keep their present state,
// and without stored text nothing changes.
void SkinShopModel::LoadState() {
    std::optional<std::string> text = StorageUtil::ReadText(ShopStateKey);
    if (!text) return;
    Engine::Json root;
    try {
        root = Engine::ParseJson(*text, ShopStateKey);
        // A document that parses but is not an object is thrown as well, so it is reported just
        // like a syntax error and the catalogue stays untouched.
        if (!root.is_object()) throw Engine::JsonError(std::string("expected an object, got ") + Engine::JsonDetail::KindName(root));
    } catch (const std::exception& e) {
        StorageUtil::ReportLoadFailure(ShopStateKey, *text, e.what());
        return;
    }
    // Skin by skin: an entry that cannot be read, or that names a skin the catalogue no longer
    // has, is skipped and the rest is applied.
    bool damaged = false;
    auto bundles = root.find("_bundles");
    if (bundles != root.end() && !bundles->is_null()) {
        if (!bundles->is_array()) {
            Warn("_bundles", std::string("expected an array, got ") + Engine::JsonDetail::KindName(*bundles));
            damaged = true;
        } else {
            for (size_t b = 0; b < bundles->size(); ++b) {
                const Engine::Json& bundle = (*bundles)[b];
                const std::string bundleField = "_bundles[" + std::to_string(b) + "]";
                // Here end() stands both for a bundle that is no object and for one without
                // _skins; the test below has to rule out both before skins is dereferenced.
                auto skins = bundle.is_object() ? bundle.find("_skins") : bundle.end();
                if (!bundle.is_object() || skins == bundle.end() || !skins->is_array()) {
                    Warn(bundleField, "expected an object with a _skins array");
                    damaged = true;
                    continue;
                }
                for (size_t s = 0; s < skins->size(); ++s) {
                    const Engine::Json& skin = (*skins)[s];
                    const std::string field = bundleField + "._skins[" + std::to_string(s) + "]";
                    if (!skin.is_object()) {
                        Warn(field, "expected an object");
                        damaged = true;
                        continue;
                    }
                    // The skin's own _type and _rarity decide where it belongs. The pair that
                    // ToJsonText also writes on the bundle is not read, so the order of the stored
                    // bundles does not matter.
                    const auto type = StoredInt(skin, "_type");
                    const auto rarity = StoredInt(skin, "_rarity");
                    const auto index = StoredInt(skin, "_index");
                    const auto state = StoredInt(skin, "State");
                    const auto teasing = StoredInt(skin, "_teasingCounter");
                    // The teasing counter is missing from this test on purpose of the fallback
                    // below: without a usable counter the entry still applies.
                    if (!type || !rarity || !index || !state || !IsDefined(static_cast<SkinState>(*state))) {
                        Warn(field, "its _type, _rarity, _index or State is not a valid whole number");
                        damaged = true;
                        continue;
                    }
                    const SkinType skinType = static_cast<SkinType>(*type);
                    const SkinRarity skinRarity = static_cast<SkinRarity>(*rarity);
                    // The enum checks and FindSkin come before GetSkinData, which would throw and
                    // end the whole load. A skin the catalogue lacks is not counted as damage,
                    // since the entry itself is well formed.
                    if (!IsDefined(skinType) || !IsDefined(skinRarity) || !FindSkin(skinType, skinRarity, *index)) {
                        Warn(field, "the catalogue has no skin " + std::to_string(*type) + ":" + std::to_string(*rarity) +
                                        " with index " + std::to_string(*index));
                        continue;
                    }
                    std::shared_ptr<SkinData> live = GetSkinData(skinType, skinRarity, *index);
                    // A skin written twice: a later entry that is not Equipped takes it off.
                    auto worn = _activeSkins.find(skinType);
                    // Only the map entry is dropped, because the state is overwritten on the next
                    // line. If the entry says Equipped again, SetActiveSkin puts it back.
                    if (worn != _activeSkins.end() && worn->second == live) _activeSkins.erase(worn);
                    live->State = static_cast<SkinState>(*state);
                    // An absent or unusable counter keeps the live value, and a negative one such
                    // as -3 becomes 0.
                    live->_teasingCounter = std::max(0, teasing.value_or(live->_teasingCounter));
                    // State is already Equipped at this point, so SetActiveSkin raises no
                    // NewSkinCollected during a load. If two hats of one type are stored as
                    // Equipped, the later one stays on and the earlier becomes Owned.
                    if (live->State == SkinState::Equipped) SetActiveSkin(skinType, skinRarity, *index);
                }
            }
        }
    }
    if (root.contains("_lastUnlockedSkinIndex")) {
        if (auto last = StoredInt(root, "_lastUnlockedSkinIndex")) _lastUnlockedSkinIndex = *last;
        else {
            StorageUtil::WarnField(ShopStateKey, "_lastUnlockedSkinIndex", "not a whole number");
            damaged = true;
        }
    }
    // Done once, after the whole document is read, however many entries failed. SaveState writes
    // only what the catalogue holds under this same key, so the skipped parts would not be in the
    // next save.
    if (damaged) StorageUtil::KeepDamagedCopy(ShopStateKey, *text);
}

// The key names must match those LoadState reads. Enums are stored as their numbers, so
// renumbering an enumerator changes the meaning of existing saves. The worn hats need no field of
// their own, as State Equipped restores them.
std::string SkinShopModel::ToJsonText() const {
    Engine::Json bundles = Engine::Json::array();
    for (const auto& bundle : _bundles) {
        Engine::Json skins = Engine::Json::array();
        for (const auto& skin : bundle->Skins()) {
            Engine::Json entry = Engine::Json::object();
            entry["_index"] = skin->_index;
            entry["_teasingCounter"] = skin->_teasingCounter;
            entry["_type"] = static_cast<int>(skin->_type);
            entry["_rarity"] = static_cast<int>(skin->_rarity);
            entry["State"] = static_cast<int>(skin->State);
            skins.push_back(std::move(entry));
        }
        Engine::Json entry = Engine::Json::object();
        entry["_type"] = static_cast<int>(bundle->Type());
        entry["_rarity"] = static_cast<int>(bundle->Rarity());
        entry["_skins"] = std::move(skins);
        bundles.push_back(std::move(entry));
    }
    Engine::Json root = Engine::Json::object();
    root["_bundles"] = std::move(bundles);
    root["_lastUnlockedSkinIndex"] = _lastUnlockedSkinIndex;
    // An indent of -1 gives compact text on one line, and the replace handler substitutes invalid
    // UTF-8 instead of throwing in the middle of a save.
    return root.dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
}

void SkinShopModel::SaveState() const { StorageUtil::SaveText(ToJsonText(), ShopStateKey); }

std::vector<ILoadableAsset*> SkinShopModel::GetLoadableSprites() const {
    // The vector is a copy, but its pointers lead to the live references inside the catalogue,
    // which keeps owning them.
    return std::vector<ILoadableAsset*>(_loadableSprites.begin(), _loadableSprites.end());
}

const SkinShopBundleData* SkinShopModel::FindBundle(SkinType type, SkinRarity rarity) const {
    for (const auto& bundle : _bundles)
        if (bundle->Type() == type && bundle->Rarity() == rarity) return bundle.get();
    return nullptr;
}

// The non-throwing counterpart of GetSkinData, for callers such as LoadState that expect misses.
bool SkinShopModel::FindSkin(SkinType type, SkinRarity rarity, int index) const {
    const SkinShopBundleData* bundle = FindBundle(type, rarity);
    return bundle && index >= 0 && static_cast<size_t>(index) < bundle->Skins().size();
}

const SkinShopModel::Skins& SkinShopModel::GetSkinsData(SkinType type) const {
    // Static, because the function returns a reference and an unknown type still needs an empty
    // list that outlives the call.
    static const Skins none;
    for (const auto& [t, skins] : _skinsByType)
        if (t == type) return skins;
    return none;
}

// Unlike the overload by type alone, this one throws for a missing bundle, and so do the counts
// and Has queries by rarity built on it.
const SkinShopModel::Skins& SkinShopModel::GetSkinsData(SkinType type, SkinRarity rarity) const {
    const SkinShopBundleData* bundle = FindBundle(type, rarity);
    if (!bundle) throw CorvaneException(*this, "There is no skins of type \"" + Pair(type, rarity) + "\".");
    return bundle->Skins();
}

std::shared_ptr<SkinData> SkinShopModel::GetSkinData(SkinType type, SkinRarity rarity, int index) const {
    const Skins& skins = GetSkinsData(type, rarity);
    if (index < 0 || static_cast<size_t>(index) >= skins.size())
        throw CorvaneException(*this, "There is no skin of type \"" + Pair(type, rarity) + "\" with index " +
                                          std::to_string(index) + ".");
    return skins[static_cast<size_t>(index)];
}

SkinState SkinShopModel::GetSkinState(SkinType type, SkinRarity rarity, int index) const {
    return GetSkinData(type, rarity, index)->State;
}

bool SkinShopModel::HasActiveSkin(SkinType type) const { return _activeSkins.count(type) > 0; }

std::shared_ptr<SkinData> SkinShopModel::GetActiveSkinData(SkinType type) const {
    auto found = _activeSkins.find(type);
    if (found == _activeSkins.end()) throw CorvaneException(*this, "There is no active skin of type \"" + ToString(type) + "\".");
    return found->second;
}

int SkinShopModel::GetActiveSkinIndex(SkinType type) const { return GetActiveSkinData(type)->Index(); }

// Searches forward from startIndex without wrapping. With 5 hats and a start of 3 it looks at
// positions 3, 4, 4, 4, 4, so a locked hat at position 1 is not found and the result is null. In
// an empty bundle the loop does not run, so the clamp never sees an upper bound of -1.
std::shared_ptr<SkinData> SkinShopModel::GetFirstLockedSkin(SkinType type, SkinRarity rarity, int startIndex) const {
    const Skins& skins = GetSkinsData(type, rarity);
    const int n = static_cast<int>(skins.size());
    for (int i = 0; i < n; ++i) {
        // Widened so that a start index near the top of the range cannot overflow.
        const int64_t at = std::clamp<int64_t>(static_cast<int64_t>(startIndex) + i, 0, n - 1);
        const auto& skin = skins[static_cast<size_t>(at)];
        if (skin->State == SkinState::Locked) return skin;
    }
    return nullptr;
}

int SkinShopModel::GetFirstLockedSkinIndex(SkinType type, SkinRarity rarity, int startIndex) const {
    std::shared_ptr<SkinData> skin = GetFirstLockedSkin(type, rarity, startIndex);
    // The -1 means no locked hat was found; it must not be passed on to GetSkinData, which throws
    // for it.
    return skin ? skin->Index() : -1;
}

// Turns a running counter into a hat still to be won, cycling through the not-owned ones. Take 5
// hats with 1 and 2 owned, which leaves 0, 3 and 4 available. Iteration 3 counts 2 owned hats up
// to that position, and 3 - 2 = 1 picks hat 3; iteration 5 gives 5 - 2 = 3, which wraps to 0 and
// picks hat 0.
std::shared_ptr<SkinData> SkinShopModel::GetNotOwnedSkinData(SkinType type, int iteration) const {
    // This check also keeps size above zero for the remainder taken below.
    if (!HasNotOwnedSkins(type)) throw CorvaneException(*this, "There is no available skins");
    const Skins& all = GetSkinsData(type);
    const Skins available = GetNotOwnedSkins(type);
    int owned = 0;
    for (size_t i = 0; i < all.size() && static_cast<int64_t>(i) <= iteration; ++i)
        if (all[i]->IsOwned()) ++owned;
    Engine::Log::Info("Iteration:" + std::to_string(iteration) + ", Available:" + std::to_string(available.size()) + "/" +
                      std::to_string(all.size()) + ", Owned:" + std::to_string(owned));
    const int64_t size = static_cast<int64_t>(available.size());
    // The C++ remainder keeps the sign, hence the second addition. When hat 0 is owned and
    // iteration is 0, the difference is -1, which becomes size - 1, the last available hat.
    const int64_t at = ((static_cast<int64_t>(iteration) - owned) % size + size) % size;
    return available[static_cast<size_t>(at)];
}

namespace {
template <class P>
SkinShopModel::Skins Where(const SkinShopModel::Skins& skins, P keep) {
    // The result is a new list of the same shared skins: it does not follow later state changes,
    // but a change made through it reaches the catalogue.
    SkinShopModel::Skins out;
    for (const auto& skin : skins)
        if (keep(*skin)) out.push_back(skin);
    return out;
}
template <class P>
int CountWhere(const SkinShopModel::Skins& skins, P keep) {
    return static_cast<int>(std::count_if(skins.begin(), skins.end(), [&](const auto& s) { return keep(*s); }));
}
bool IsLocked(const SkinData& s) { return s.State == SkinState::Locked; }
bool IsUnlocked(const SkinData& s) { return s.State == SkinState::Unlocked; }
} // namespace

// Owned and worn hats count as not locked too, whereas GetUnlockedSkins takes only those whose
// state is exactly Unlocked.
SkinShopModel::Skins SkinShopModel::GetNotLockedSkins(SkinType type) const {
    return Where(GetSkinsData(type), [](const SkinData& s) { return !IsLocked(s); });
}
SkinShopModel::Skins SkinShopModel::GetUnlockedSkins(SkinType type) const { return Where(GetSkinsData(type), IsUnlocked); }
SkinShopModel::Skins SkinShopModel::GetNotOwnedSkins(SkinType type) const {
    return Where(GetSkinsData(type), [](const SkinData& s) { return s.IsNotOwned(); });
}
SkinShopModel::Skins SkinShopModel::GetNotOwnedSkins(SkinType type, SkinRarity rarity) const {
    return Where(GetSkinsData(type, rarity), [](const SkinData& s) { return s.IsNotOwned(); });
}
int SkinShopModel::GetOwnedSkinsCount(SkinType type, SkinRarity rarity) const {
    return CountWhere(GetSkinsData(type, rarity), [](const SkinData& s) { return s.IsOwned(); });
}
int SkinShopModel::GetNotOwnedSkinsCount(SkinType type, SkinRarity rarity) const {
    return CountWhere(GetSkinsData(type, rarity), [](const SkinData& s) { return s.IsNotOwned(); });
}
int SkinShopModel::GetSkinsCount(SkinType type) const { return static_cast<int>(GetSkinsData(type).size()); }
int SkinShopModel::GetSkinsCount(SkinType type, SkinRarity rarity) const {
    return static_cast<int>(GetSkinsData(type, rarity).size());
}
bool SkinShopModel::HasLockedSkins(SkinType type, SkinRarity rarity) const { return CountWhere(GetSkinsData(type, rarity), IsLocked) > 0; }
bool SkinShopModel::HasUnlockedSkins(SkinType type) const { return CountWhere(GetSkinsData(type), IsUnlocked) > 0; }
bool SkinShopModel::HasUnlockedSkins(SkinType type, SkinRarity rarity) const {
    return CountWhere(GetSkinsData(type, rarity), IsUnlocked) > 0;
}
bool SkinShopModel::HasSkinsWithState(SkinType type, SkinState state) const {
    return CountWhere(GetSkinsData(type), [state](const SkinData& s) { return s.State == state; }) > 0;
}
bool SkinShopModel::HasSkinsWithState(SkinType type, SkinRarity rarity, SkinState state) const {
    return CountWhere(GetSkinsData(type, rarity), [state](const SkinData& s) { return s.State == state; }) > 0;
}
bool SkinShopModel::HasNotLockedSkins(SkinType type) const {
    return CountWhere(GetSkinsData(type), [](const SkinData& s) { return !IsLocked(s); }) > 0;
}
bool SkinShopModel::HasNotOwnedSkins(SkinType type) const {
    return CountWhere(GetSkinsData(type), [](const SkinData& s) { return s.IsNotOwned(); }) > 0;
}
// Counts across the bundles of all types; hats already owned or worn are past Unlocked and are
// left out.
int SkinShopModel::GetTotalUnlockedSkins() const {
    int total = 0;
    for (const auto& bundle : _bundles) total += CountWhere(bundle->Skins(), IsUnlocked);
    return total;
}

void SkinShopModel::SetActiveSkin(SkinType type, SkinRarity rarity, int index) {
    // The lookup comes first so that a bad index throws before the present hat is taken off.
    std::shared_ptr<SkinData> skin = GetSkinData(type, rarity, index);
    // Taking the old hat off first keeps one worn hat per type. If the same hat is put on again,
    // it turns Owned here, so no signal follows, and then Equipped once more.
    ResetActiveSkin(type);
    // Raised before the state changes: listeners still see the hat as not owned, and no hat of
    // this type is worn at that moment.
    if (skin->IsNotOwned()) NewSkinCollected.Invoke();
    skin->State = SkinState::Equipped;
    _activeSkins[type] = skin;
}

void SkinShopModel::ResetActiveSkin(SkinType type) {
    auto found = _activeSkins.find(type);
    if (found == _activeSkins.end()) return;
    // The local pointer is needed because erase invalidates found. A hat taken off stays Owned;
    // with nothing worn the method has already returned.
    std::shared_ptr<SkinData> worn = found->second;
    _activeSkins.erase(found);
    worn->State = SkinState::Owned;
}

void SkinShopModel::SetSkinUnlocked(SkinType type, SkinRarity rarity, int index) {
    std::shared_ptr<SkinData> skin = GetSkinData(type, rarity, index);
    // The index is the position within its bundle, kept without type or rarity. It is set after
    // the lookup, so a call that throws leaves the previous value.
    _lastUnlockedSkinIndex = index;
    skin->State = SkinState::Unlocked;
}

void SkinShopModel::SetSkinOwned(SkinType type, SkinRarity rarity, int index) {
    std::shared_ptr<SkinData> skin = GetSkinData(type, rarity, index);
    // Only the step from not owned to owned is signalled, so repeating the call stays silent. As
    // in SetActiveSkin, listeners run before the new state is written.
    if (skin->IsNotOwned()) NewSkinCollected.Invoke();
    skin->State = SkinState::Owned;
}

void SkinShopModel::SetSkinState(SkinType type, SkinRarity rarity, int index, SkinState state) {
    // Writes the state alone, with no signal and no change to _activeSkins; putting a hat on goes
    // through SetActiveSkin.
    GetSkinData(type, rarity, index)->State = state;
}

} // namespace Game
