/*
 * Looks up a monster's evolutions and clips, gathers the references to load for it, and validates
 * its design. Sizes serve as positions in Evolutions, which is why Validate insists on exactly
 * three entries.
 */
#include "game/shell/settings/monsters/MonsterSettingsData.h"

#include <stdexcept>

namespace Game {

const MonsterAnimationData& MonsterEvolutionData::GetAnimationData(MonsterAnimationType type) const {
    for (const auto& animation : _animations) {
        if (animation.Type == type) return animation;
    }
    throw std::out_of_range("[MonsterEvolutionData] No " + ToString(type) + " animation.");
}

MonsterEvolutionData* MonsterSettingsData::GetEvolutionData(MonsterSize size) {
    const auto index = static_cast<int>(size);
    // The list may be shorter than three, so its real size is tested too: with two evolutions,
    // Large (2) gives null. Entries past the third are never returned.
    if (index < 0 || index > 2 || index >= static_cast<int>(Evolutions.size())) return nullptr;
    return &Evolutions[static_cast<size_t>(index)];
}

const MonsterEvolutionData* MonsterSettingsData::GetEvolutionData(MonsterSize size) const {
    // Casting const away is sound because the other overload changes nothing, and the result
    // becomes const again on return.
    return const_cast<MonsterSettingsData*>(this)->GetEvolutionData(size);
}

std::vector<ILoadableAsset*> MonsterSettingsData::GetLoadableAssets() {
    std::vector<ILoadableAsset*> assets;
    for (auto& evolution : Evolutions) {
        // The pointers refer to members inside this object's vectors, so they dangle once it is
        // destroyed or those vectors reallocate.
        for (auto& animation : evolution.Animations()) assets.push_back(&animation.AnimationReference);
        assets.push_back(&evolution.PrefabReference());
    }
    return assets;
}

void MonsterSettingsData::Validate(Settings::SettingsCheck& check) const {
    if (Type == MonsterType::Unknown) check.Error("Type", "must name a monster type");
    // The factory builds the three sizes of every monster.
    if (Evolutions.size() != 3) {
        check.Error("Evolutions", "must hold three evolutions (Small, Medium, Large), got " +
                                      std::to_string(Evolutions.size()));
    }
    // Runs over the actual entries, not a fixed three, so it stays in bounds when the count is
    // wrong.
    for (size_t i = 0; i < Evolutions.size(); ++i) {
        if (!Evolutions[i].PrefabReference().IsValid()) {
            check.Error(Settings::SettingsReader::Index("Evolutions", i) + "._prefabReference", "names no template");
        }
    }
}

} // namespace Game
