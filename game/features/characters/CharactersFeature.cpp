/*
 * Registers the character module in the context: the model, the controller that dresses the hero,
 * and one ICharacterSkinProvider chosen by the settings. Each binding is followed by a Bound call
 * for the same type.
 */
#include "game/features/characters/CharactersFeature.h"

#include "framework/context/ContextBase.h"
#include "game/features/characters/CharacterSkinProvider.h"
#include "game/features/characters/CharactersController.h"
#include "game/features/characters/CharactersModel.h"
#include "game/features/characters/ICharacterSkinProvider.h"
#include "game/shell/settings/features/CharactersSettings.h"

namespace Game {

void CharactersFeature::OnFeatureEnabled() {
    Corvane::Essence::ContextBase& context = Context();
    context.Bind<CharactersModel>();
    Bound<CharactersModel>();
    context.BindController<CharactersController>();
    Bound<CharactersController>();
    std::shared_ptr<CharactersSettings> settings = context.GetInstance<CharactersSettings>();
    // Missing settings count as super-heroes being off. The fake provider is not a Controller, so
    // it uses the plain Bind.
    if (!settings || !settings->IsSuperHeroesEnabled) {
        context.Bind<ICharacterSkinProvider, CharacterFakeSkinProvider>();
        Bound<ICharacterSkinProvider>();
        return;
    }
    context.BindController<ICharacterSkinProvider, CharacterSkinProvider>();
    Bound<ICharacterSkinProvider>();
}

} // namespace Game
