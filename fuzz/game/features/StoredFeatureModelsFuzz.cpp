// Feeds arbitrary text to the hat catalogue and the characters roster as their stored documents
// ("SkinShopModel", "CharactersModel"): loading never crashes and no exception leaves it, every
// state stays a member of its enumeration, at most one hat is worn and it is the Equipped one,
// and what was loaded survives a save and a reload unchanged.
#include "../shell/MemoryFiles.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/features/characters/CharactersModel.h"
#include "game/features/skinshop/model/SkinShopModel.h"
#include "game/shell/state/StorageUtil.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace Game;

// Runs once per process, through the static in the entry point. The file operations must be in
// place before the first preference is touched, or the store would work on the real disk.
bool Init() {
    Engine::Log::SetStderrEnabled(false);
    Engine::PlayerPrefs::SetDataDirectory("/fuzz/feature_models");
    Engine::PlayerPrefs::SetFileOperations(std::make_shared<Fuzzing::MemoryFiles>());
    return true;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

// Built anew for each shop, so that both shops of an iteration start from equal settings and their
// texts can be compared. One bundle is locked and the other is left at its default.
std::vector<SkinShopBundleSettingsData> Catalogue() {
    std::vector<SkinShopBundleSettingsData> bundles(2);
    bundles[0].Rarity = SkinRarity::Common;
    bundles[0].IsLocked = true;
    bundles[0].Items.resize(3);
    bundles[1].Rarity = SkinRarity::Premium;
    bundles[1].Items.resize(2);
    return bundles;
}

// Each slot gets its own object, and the count of three is the one CheckRoster expects.
std::shared_ptr<CharactersSettings> Roster() {
    auto settings = std::make_shared<CharactersSettings>();
    for (int i = 0; i < 3; ++i) settings->Skins.push_back(std::make_shared<CharacterSkinData>());
    return settings;
}

// Counts every worn hat instead of stopping at the first, since a stored text may mark several as
// Equipped. The model's own answer must agree both ways: with a count of 0, HasActiveSkin has to
// be false.
void CheckShop(const SkinShopModel& model) {
    int equipped = 0;
    for (const auto& skin : model.GetSkinsData(SkinType::Hat)) {
        Check(IsDefined(skin->State) && skin->TeasingCounter() >= 0);
        equipped += skin->State == SkinState::Equipped ? 1 : 0;
    }
    Check(equipped <= 1);
    Check(model.HasActiveSkin(SkinType::Hat) == (equipped == 1));
    if (equipped == 1) Check(model.GetActiveSkinData(SkinType::Hat)->State == SkinState::Equipped);
}

void CheckRoster(const CharactersModel& model) {
    Check(model.Skins().size() == 3);
    for (size_t i = 0; i < model.Skins().size(); ++i) {
        // The index must equal the position, so a stored text can't reorder, repeat or drop
        // characters.
        Check(model.Skins()[i].Index == static_cast<int32_t>(i));
        Check(IsDefined(model.Skins()[i].State) && model.Skins()[i].AdsCounter >= 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Init();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        // The process handles many inputs, and the store in memory outlives each one, so what the
        // last input saved is cleared first.
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::SetString(SkinShopModel::ShopStateKey, text);
        Engine::PlayerPrefs::SetString(CharactersModel::StateKey, text);

        SkinShopModel shop;
        shop.Initialize(Catalogue());
        shop.LoadState();
        CheckShop(shop);
        shop.SaveState();
        // A second model loads what the first one saved. Comparing their texts covers every field
        // that is written out, without naming them here.
        SkinShopModel shopAgain;
        shopAgain.Initialize(Catalogue());
        shopAgain.LoadState();
        CheckShop(shopAgain);
        Check(shopAgain.ToJsonText() == shop.ToJsonText());

        CharactersModel roster(Roster());
        roster.LoadState();
        CheckRoster(roster);
        // The roster's text is written directly under the key that was filled with the input
        // above, so the second roster reads this text instead of the raw input.
        StorageUtil::SaveText(roster.ToJsonText(), CharactersModel::StateKey);
        CharactersModel rosterAgain(Roster());
        rosterAgain.LoadState();
        CheckRoster(rosterAgain);
        Check(rosterAgain.ToJsonText() == roster.ToJsonText());
    } catch (...) {
        // Aborting turns an exception of any type into a crash that the fuzzer records together
        // with its input.
        std::abort(); // nothing may leave the loaders
    }
    return 0;
}
