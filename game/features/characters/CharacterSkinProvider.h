#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "game/features/characters/CharactersModel.h"
#include "game/features/characters/ICharacterSkinProvider.h"
#include "game/shell/settings/features/CharactersSettings.h"
#include "game/shell/utils/BaseFeatureService.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Game {

// Characters by the feature that gives them: every locked character is listed under the first
// of its unlock types that names a registered feature service (Ads when none does). A character
// leaves every list when it becomes the active one. Asking for a feature that has no list is a
// usage error and throws.
class CharacterSkinProvider : public Corvane::Essence::Controller, public ICharacterSkinProvider {
public:
    CharacterSkinProvider(std::shared_ptr<CharactersSettings> settings, std::shared_ptr<FeatureServicesList> services,
                          std::shared_ptr<CharactersModel> model);

    void Initialize() override;
    bool HasAvailableSkins(const std::string& featureName) const override;
    ILoadableAsset* GetLoadableSprite(const std::string& featureName) const override;
    std::shared_ptr<Engine::Sprite> GetSkinSprite(const std::string& featureName) const override;
    void ClaimSkin(const std::string& featureName) override;

    // The feature's list of roster indices (for tests and tools); throws like the others.
    const std::vector<int>& Listed(const std::string& featureName) const;

protected:
    void OnDispose() override;

private:
    void OnSkinChanged();
    std::shared_ptr<CharacterSkinData> First(const std::string& featureName) const;

    std::shared_ptr<CharactersSettings> _settings;
    std::shared_ptr<FeatureServicesList> _services;
    std::shared_ptr<CharactersModel> _model;
    std::map<std::string, std::vector<int>> _skinsByFeature;
};
REFLECT_TYPE(CharacterSkinProvider, Corvane::Essence::Controller, Game::ICharacterSkinProvider);

} // namespace Game
