#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/features/FeatureBase.h"

#include <string>
#include <vector>

namespace Game {

// The hero characters module. Always available.
//
// Rows, in order:
//   CharactersModel (one instance)
//   (CharactersService, the views CharactersButtonView and CharactersIntroPopupView, the
//    controllers CharactersButtonController and CharactersIntroPopupController with the popup
//    "CharactersIntro" come with the character screens)
//   CharactersController, made at start-up
//   ICharacterSkinProvider: CharacterFakeSkinProvider while CharactersSettings.IsSuperHeroesEnabled
//     is off (as the composition root writes it); else CharacterSkinProvider (and, with the
//     character screens, the selection popup "Characters")
class CharactersFeature : public Corvane::Essence::FeatureBase {
public:
    CharactersFeature() = default;

    void OnFeatureEnabled() override;

    // The types bound, in order ("Game.CharactersModel", ...).
    const std::vector<std::string>& BoundTypes() const { return _boundTypes; }

private:
    template <class T>
    void Bound() {
        _boundTypes.push_back(Engine::TypeOf<T>().FullName());
    }

    std::vector<std::string> _boundTypes;
};
REFLECT_TYPE(CharactersFeature);

} // namespace Game
