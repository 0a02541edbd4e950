/*
 * Dresses the hero in the default character once the player's state has loaded. The first
 * successful load creates the character from its template under the hero; later ones reuse it and
 * only repeat the hand-over. The hand-over gives the renderer, clip player and property block to
 * the hero view, has the gun looked up again and then announces the character.
 */
#include "game/run/hero/DefaultCharacterController.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/run/hero/CharacterView.h"
#include "game/run/hero/HeroView.h"
#include "game/shell/events/CharactersEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/settings/monsters/HeroSkinSettings.h"

namespace Game {

DefaultCharacterController::DefaultCharacterController(HeroView& view, std::shared_ptr<HeroSkinSettings> skins)
    : _view(view), _skins(std::move(skins)) {
    // After the hero controller and the other regular listeners, like the characters feature.
    SetEventsPriority(Corvane::Essence::ControllerEventPriority::Low);
    AddListener(Events::GameEvents::PlayerStateLoaded, this, &DefaultCharacterController::OnPlayerStateLoaded);
}

void DefaultCharacterController::OnPlayerStateLoaded() {
    // The handle yields null before the first load and also once the character has been destroyed;
    // in both cases a new one is made.
    CharacterView* character = _character.Get();
    if (!character) {
        const std::shared_ptr<CharacterSkinData>& skin = _skins->BoySkin;
        // A missing skin and a skin without an asset path both end as an empty optional, so one
        // test covers them.
        const std::optional<std::string> path = skin ? skin->LoadablePrefab().GetAssetPath() : std::nullopt;
        if (!path) {
            LogError("HeroSkinSettings.BoySkin names no character template: the hero wears none.");
            return;
        }
        _template = Engine::Resources::Load<Engine::GameObject>(*path);
        CharacterView* found = _template ? _template->GetComponent<CharacterView>() : nullptr;
        if (!found) {
            LogError("No character at \"" + *path + "\": the hero wears none.");
            // A template without a CharacterView is let go at once, and the next PlayerStateLoaded
            // tries again.
            _template.reset();
            return;
        }
        // The template's local placement, under the hero.
        Engine::GameObject* instance = Engine::Object::Instantiate(*_template, &_view.GetTransform());
        character = instance->GetComponent<CharacterView>();
        _character = Engine::Handle<CharacterView>(character);
    }
    character->GetGameObject().SetActive(true);
    // Both parts are dereferenced below. Returning here leaves the hero view with what it had and
    // announces nothing.
    if (!character->Renderer() || !character->ClipPlayer()) {
        LogError("The character " + character->GetGameObject().Name() + " has no renderer or clip player.");
        return;
    }
    _view.SetCharacter(character->PropertyBlock, *character->Renderer(), *character->ClipPlayer());
    _view.InitGunView();
    _view.CharacterView = _character;
    // Must stay last: the hero controller answers this event by reading the clip player from the
    // hero view, which SetCharacter has just supplied. The hat root is passed as a pointer and can
    // be null.
    DispatchEvent(Events::CharactersEvents::CharacterSet, character->HatRootTransform());
}

} // namespace Game
