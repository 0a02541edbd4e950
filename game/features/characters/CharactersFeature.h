#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/features/FeatureBase.h"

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
};
REFLECT_TYPE(CharactersFeature);

} // namespace Game
