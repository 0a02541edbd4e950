#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/run/hero/HeroView.h"
#include "game/shell/settings/monsters/HeroSkinSettings.h"

#include <memory>

namespace Engine {
class GameObject;
}

namespace Game {

class CharacterView;

// Puts the default character (HeroSkinSettings.BoySkin) on the hero when the player's state has
// loaded, as the characters feature does for the selected one: the template instantiated under
// the hero, its parts handed to the hero view, the hero's gun found again, then
// CharactersEvents.CharacterSet. The characters feature replaces this step.
class DefaultCharacterController : public Corvane::Essence::Controller {
public:
    DefaultCharacterController(HeroView& view, std::shared_ptr<HeroSkinSettings> skins);

    // The character on the hero; null before the first PlayerStateLoaded.
    CharacterView* Character() const { return _character.Get(); }

private:
    void OnPlayerStateLoaded();

    HeroView& _view;
    std::shared_ptr<HeroSkinSettings> _skins;
    std::shared_ptr<Engine::GameObject> _template; // held while the character is worn
    Engine::Handle<CharacterView> _character;
};
REFLECT_TYPE(DefaultCharacterController, Corvane::Essence::Controller);

} // namespace Game
