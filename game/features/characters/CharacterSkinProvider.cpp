/*
 * Sorts the roster characters the player does not own into one list per feature and offers the
 * front of a list as that feature's next prize. Initialize builds the lists from the feature
 * services and the model's roster, and the queries read them through Listed, which throws for a
 * feature without a list, so Initialize has to run first. Claiming only changes the model; its
 * SkinChanged signal then comes back here and takes the index out of the lists.
 */
#include "game/features/characters/CharacterSkinProvider.h"

#include "framework/container/CorvaneException.h"

#include <algorithm>

namespace Game {

CharacterSkinProvider::CharacterSkinProvider(std::shared_ptr<CharactersSettings> settings, std::shared_ptr<FeatureServicesList> services,
                                             std::shared_ptr<CharactersModel> model)
    : _settings(std::move(settings)), _services(std::move(services)), _model(std::move(model)) {
    _model->SkinChanged.AddListener(this, &CharacterSkinProvider::OnSkinChanged);
}

void CharacterSkinProvider::OnDispose() { _model->SkinChanged.RemoveListener(this, &CharacterSkinProvider::OnSkinChanged); }

void CharacterSkinProvider::Initialize() {
    // Starting from empty lists lets Initialize run again without listing a character twice.
    _skinsByFeature.clear();
    std::vector<std::string> names;
    for (const BaseFeatureService* service : *_services) {
        if (!service) continue;
        names.push_back(service->GetFeatureName());
        // Indexing creates an empty list, so a registered feature without characters answers
        // "none" instead of throwing.
        _skinsByFeature[names.back()];
    }
    for (const CharacterSkinModel& skin : _model->Skins()) {
        if (skin.IsOwned()) continue;
        std::shared_ptr<CharacterSkinData> data = _settings->GetSkinData(skin.Index);
        std::string feature = ToString(CharacterSkinUnlockType::Ads);
        if (data) {
            // The order of UnlockTypes decides: if only the second type names a registered
            // service, the character goes to the second.
            for (CharacterSkinUnlockType type : data->UnlockTypes) {
                if (std::find(names.begin(), names.end(), ToString(type)) != names.end()) {
                    feature = ToString(type);
                    break;
                }
            }
        }
        auto list = _skinsByFeature.find(feature);
        // With no Ads service registered, a character that falls back to Ads is not listed at all.
        if (list != _skinsByFeature.end()) list->second.push_back(skin.Index);
    }
}

const std::vector<int>& CharacterSkinProvider::Listed(const std::string& featureName) const {
    auto found = _skinsByFeature.find(featureName);
    if (found == _skinsByFeature.end())
        throw Corvane::DataTypes::CorvaneException(*this, "No characters are listed for the feature \"" + featureName + "\".");
    return found->second;
}

bool CharacterSkinProvider::HasAvailableSkins(const std::string& featureName) const { return !Listed(featureName).empty(); }

std::shared_ptr<CharacterSkinData> CharacterSkinProvider::First(const std::string& featureName) const {
    const std::vector<int>& list = Listed(featureName);
    return list.empty() ? nullptr : _settings->GetSkinData(list.front());
}

ILoadableAsset* CharacterSkinProvider::GetLoadableSprite(const std::string& featureName) const {
    std::shared_ptr<CharacterSkinData> data = First(featureName);
    return data ? &data->LoadableSprite() : nullptr;
}

std::shared_ptr<Engine::Sprite> CharacterSkinProvider::GetSkinSprite(const std::string& featureName) const {
    std::shared_ptr<CharacterSkinData> data = First(featureName);
    return data ? data->Sprite() : nullptr;
}

void CharacterSkinProvider::ClaimSkin(const std::string& featureName) {
    const std::vector<int>& list = Listed(featureName);
    if (list.empty()) return;
    // The index is passed by value, which matters because OnSkinChanged erases it from this same
    // list during the call.
    _model->SetActiveSkinIndex(list.front());
}

void CharacterSkinProvider::OnSkinChanged() {
    const int active = _model->ActiveSkinIndex;
    // With 2 active, a list of 2, 5, 7 becomes 5, 7, and 5 is the next prize.
    for (auto& [name, list] : _skinsByFeature) list.erase(std::remove(list.begin(), list.end(), active), list.end());
}

} // namespace Game
