#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/features/characters/CharactersModel.h"
#include "game/features/characters/ICharacterSkinProvider.h"
#include "game/run/hero/CharacterView.h"
#include "game/run/hero/HeroView.h"
#include "game/shell/assets/ILoadableAsset.h"
#include "game/shell/settings/features/CharactersSettings.h"
#include "game/shell/state/PlayerStateData.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {

class ChargeableGate;

// Puts the active character on the hero: loads its template through the assets loader the
// first time (one instance per roster entry, kept), hands its parts to the hero view, shows the
// hair the worn hat asks for and raises CharactersEvents.CharacterSet with its hat root. It
// snaps the gun into the character's hands at the level start and the battle start and
// releases it at the arena, on restart and on the hero's death, and forwards the character's
// footsteps and the hero's gate contacts as game events.
class CharactersController : public Corvane::Essence::Controller {
public:
    static constexpr const char* IntroPopup = "CharactersIntro";

    CharactersController(std::shared_ptr<CharactersModel> model, std::shared_ptr<CharactersSettings> settings,
                         std::shared_ptr<PlayerStateData> player, HeroView& heroView, std::shared_ptr<IAssetsLoader> assetsLoader,
                         std::shared_ptr<ICharacterSkinProvider> provider);

    // The character on the hero; null before the first is put on.
    CharacterView* ActiveCharacter() const { return _activeCharacter.Get(); }
    // The instance made for a roster entry; null while it has not been worn.
    CharacterView* CreatedCharacter(int index) const;
    SkinHairStyle HairStyle() const { return _hairStyle; }

    // The level counter is 0 and the intro may show in this build.
    bool IsFirstTimeAvailable() const;

protected:
    void OnDispose() override;

private:
    void UpdateSkin();
    Engine::Routine SwitchCharacterCoroutine(std::shared_ptr<CharacterSkinData> skinData);
    void Wear(CharacterView& character);
    void Leave(CharacterView& character);

    void OnPlayerStateLoaded();
    void OnPopupHidden(const std::string& type);
    void OnHairStyleChanged(const SkinHairStyle& style);
    void OnLevelStarted();
    void SnapGun();
    void UnSnapGun();
    void OnFootstep();
    void OnGateEnter(ChargeableGate* const& gate);
    void OnGateExit(ChargeableGate* const& gate);

    std::shared_ptr<CharactersModel> _model;
    std::shared_ptr<CharactersSettings> _settings;
    std::shared_ptr<PlayerStateData> _player;
    HeroView& _heroView;
    // The hero may be destroyed before this controller is disposed (scene teardown).
    Engine::Handle<HeroView> _heroViewLife;
    std::shared_ptr<IAssetsLoader> _assetsLoader;
    std::shared_ptr<ICharacterSkinProvider> _provider;

    std::vector<Engine::Handle<CharacterView>> _createdCharacters;
    SkinHairStyle _hairStyle = SkinHairStyle::Cropped;
    Engine::Handle<CharacterView> _activeCharacter;
    std::shared_ptr<Corvane::Essence::CorvaneCoroutine> _switch;
    bool _listensToGates = false;
};
REFLECT_TYPE(CharactersController, Corvane::Essence::Controller);

} // namespace Game
