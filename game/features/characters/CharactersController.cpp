/*
 * Switches the character shown on the hero whenever the model's active index changes or the player
 * state loads. UpdateSkin starts a coroutine that takes off the worn character, finds or creates
 * the instance for the new one and passes it to Wear, which connects it to the hero view and
 * announces its hat root. The active handle is empty between Leave and Wear, so hair and gun
 * requests arriving then reach no character. The controller also decides when the skin provider
 * may build its lists, since those depend on the loaded roster states.
 */
#include "game/features/characters/CharactersController.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "framework/context/CorvaneCoroutine.h"
#include "framework/popups/PopupsEvents.h"
#include "game/run/guns/GunView.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/CharactersEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/GatesEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/startup/App.h"

#include <algorithm>

namespace Game {

using namespace Events;

CharactersController::CharactersController(std::shared_ptr<CharactersModel> model, std::shared_ptr<CharactersSettings> settings,
                                           std::shared_ptr<PlayerStateData> player, HeroView& heroView,
                                           std::shared_ptr<IAssetsLoader> assetsLoader, std::shared_ptr<ICharacterSkinProvider> provider)
    : _model(std::move(model)), _settings(std::move(settings)), _player(std::move(player)), _heroView(heroView), _heroViewLife(&heroView),
      _assetsLoader(std::move(assetsLoader)), _provider(std::move(provider)) {
    // After the regular listeners: the hat shop has loaded and asked for its hair by the time
    // the player state's load reaches this controller.
    SetEventsPriority(Corvane::Essence::ControllerEventPriority::Low);
    // One slot per roster entry. The lower bound matters because a negative total cast to size_t
    // would ask for an enormous vector.
    _createdCharacters.resize(static_cast<size_t>(std::max(0, _settings->TotalSkins())));
    _model->SkinChanged.AddListener(this, &CharactersController::UpdateSkin);
    AddListener(GameEvents::PlayerStateLoaded, this, &CharactersController::OnPlayerStateLoaded);
    AddListener(Corvane::Popups::PopupsEvents::Hidden, this, &CharactersController::OnPopupHidden);
    AddListener(CharactersEvents::HairStyleChanged, this, &CharactersController::OnHairStyleChanged);
    AddListener(LevelEvents::Started, this, &CharactersController::OnLevelStarted);
    AddListener(GameEvents::ArenaReached, this, &CharactersController::UnSnapGun);
    AddListener(BattleEvents::Started, this, &CharactersController::SnapGun);
    AddListener(LevelEvents::Restart, this, &CharactersController::UnSnapGun);
    AddListener(GameEvents::HeroDead, [this] { UnSnapGun(); });
}

// Removes the listeners placed directly on the model, the worn character and the hero view. The
// last two are reached through handles because their objects may already be destroyed.
void CharactersController::OnDispose() {
    _model->SkinChanged.RemoveListener(this, &CharactersController::UpdateSkin);
    if (CharacterView* character = _activeCharacter.Get()) character->Footstep.RemoveListener(this, &CharactersController::OnFootstep);
    if (_listensToGates && _heroViewLife.Get()) {
        _heroView.OnGateTriggerEnter.RemoveListener(this, &CharactersController::OnGateEnter);
        _heroView.OnGateTriggerExit.RemoveListener(this, &CharactersController::OnGateExit);
    }
}

CharacterView* CharactersController::CreatedCharacter(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _createdCharacters.size()) return nullptr;
    return _createdCharacters[static_cast<size_t>(index)].Get();
}

// At level 0 a release build always qualifies, while a non-release run in the editor also needs
// IsAvailableInEditor. From level 1 on the answer is false everywhere.
bool CharactersController::IsFirstTimeAvailable() const {
    return _player->LevelNumber() == 0 &&
           (App::IsReleaseVersion() || !Engine::Application::IsEditor() || _settings->IsAvailableInEditor);
}

// The state has to be loaded first, because UpdateSkin reads the active index and the provider
// reads which entries are owned. On a first run the provider waits until the intro popup is hidden
// and the roster has been locked again.
void CharactersController::OnPlayerStateLoaded() {
    _model->LoadState();
    UpdateSkin();
    if (!IsFirstTimeAvailable()) _provider->Initialize();
}

void CharactersController::OnPopupHidden(const std::string& type) {
    if (type != IntroPopup || !IsFirstTimeAvailable()) return;
    // Locking comes before Initialize because the provider skips owned entries: a character still
    // Unlocked here would be missing from the prize lists.
    _model->LockNotAppliedSkins();
    _provider->Initialize();
}

// Runs on the model's signal and after a load. If 2 is chosen and then 4 while 2 is still loading,
// the first coroutine is stopped, so it cannot resume later and put 2 on over 4.
void CharactersController::UpdateSkin() {
    // A newer choice replaces a switch still loading.
    if (_switch && !_switch->IsFinished()) StopCoroutine(_switch);
    _switch = StartCoroutine(SwitchCharacterCoroutine(_settings->GetSkinData(_model->ActiveSkinIndex)));
}

// The data is taken by value so that the coroutine frame keeps it, and the prefab reference inside
// it, alive across the wait for the load.
Engine::Routine CharactersController::SwitchCharacterCoroutine(std::shared_ptr<CharacterSkinData> skinData) {
    // Copied before Leave clears the active handle. A handle is used rather than a pointer because
    // the object may be destroyed while the load is awaited.
    Engine::Handle<CharacterView> previous = _activeCharacter;
    if (CharacterView* worn = previous.Get()) Leave(*worn);

    const int total = _settings->TotalSkins();
    if (total <= 0) {
        LogError("The roster holds no character: the hero keeps what he wears.");
        co_return;
    }
    // Keeps the slot lookup in range: with 5 characters, 9 becomes 4 and -1 becomes 0. The model's
    // field is written directly, so no SkinChanged fires and no second switch starts.
    _model->ActiveSkinIndex = std::clamp(_model->ActiveSkinIndex, 0, total - 1);
    const size_t index = static_cast<size_t>(_model->ActiveSkinIndex);

    // An instance made earlier is reused, which skips both the load and the instantiation.
    CharacterView* character = _createdCharacters[index].Get();
    if (!character && skinData) {
        ObjectTemplateReference& reference = skinData->LoadablePrefab();
        Engine::Routine load = _assetsLoader->Load(reference);
        co_await std::move(load);
        std::shared_ptr<Engine::GameObject> prefab = reference.IsLoaded() ? reference.GetInstance() : nullptr;
        // The component is looked for on the template first, so a prefab without a CharacterView
        // leaves no stray instance under the hero.
        const CharacterView* found = prefab ? prefab->GetComponent<CharacterView>() : nullptr;
        if (found) {
            // The template's local placement, under the hero.
            Engine::GameObject* instance = Engine::Object::Instantiate(*prefab, &_heroView.GetTransform());
            instance->SetActive(true);
            character = instance->GetComponent<CharacterView>();
            _createdCharacters[index] = Engine::Handle<CharacterView>(character);
        }
    }
    // Wear dereferences the renderer and the clip player, so both must exist before it is called.
    // A failed load also ends here, with a null character.
    if (!character || !character->Renderer() || !character->ClipPlayer()) {
        const std::string name = skinData ? skinData->Name() : std::string("?");
        LogError("The character " + name + " could not be put on the hero; he keeps the one he wore.");
        // Leave has hidden the previous character and removed its footstep listener; Wear restores
        // both.
        if (CharacterView* worn = previous.Get()) Wear(*worn);
        co_return;
    }
    character->GetGameObject().SetActive(true);
    Wear(*character);
}

// Needs a character with a renderer and a clip player. The footstep listener added here is paired
// with the removal in Leave, so each put-on must be matched by a take-off. CharacterSet goes out
// last, when the hero view and the hair are already set, because its listeners move the hat to the
// new head.
void CharactersController::Wear(CharacterView& character) {
    _activeCharacter = Engine::Handle<CharacterView>(&character);
    character.GetGameObject().SetActive(true);
    character.Footstep.AddListener(this, &CharactersController::OnFootstep);
    _heroView.SetCharacter(character.PropertyBlock, *character.Renderer(), *character.ClipPlayer());
    _heroView.InitGunView();
    _heroView.CharacterView = _activeCharacter;
    // The style may have changed while this character was hidden, so the remembered one is applied
    // at each put-on.
    character.SetHairMesh(_hairStyle);
    // The hero view stays the same across character switches, so its gate signals are subscribed
    // once; adding them at every switch could repeat each gate event.
    if (!_listensToGates) {
        _heroView.OnGateTriggerEnter.AddListener(this, &CharactersController::OnGateEnter);
        _heroView.OnGateTriggerExit.AddListener(this, &CharactersController::OnGateExit);
        _listensToGates = true;
    }
    LogInfo("CharacterSet " + character.GetGameObject().Name());
    DispatchEvent(CharactersEvents::CharacterSet, character.HatRootTransform());
}

// The instance is only deactivated, not destroyed, so its slot in _createdCharacters can serve the
// next time it is chosen.
void CharactersController::Leave(CharacterView& character) {
    character.Footstep.RemoveListener(this, &CharactersController::OnFootstep);
    character.GetGameObject().SetActive(false);
    _activeCharacter = {};
}

void CharactersController::OnHairStyleChanged(const SkinHairStyle& style) {
    // Remembered even when no character is worn; the next Wear applies it.
    _hairStyle = style;
    if (CharacterView* character = _activeCharacter.Get()) character->SetHairMesh(style);
}

void CharactersController::OnLevelStarted() {
    if (GunView* gun = _heroView.HeroGunView()) gun->IsGunActive = true;
    SnapGun();
}

void CharactersController::SnapGun() {
    if (CharacterView* character = _activeCharacter.Get()) character->SnapGun();
}

void CharactersController::UnSnapGun() {
    if (CharacterView* character = _activeCharacter.Get()) character->UnSnapGun();
}

void CharactersController::OnFootstep() { DispatchEvent(GameEvents::HeroFootstep); }

void CharactersController::OnGateEnter(ChargeableGate* const& gate) { DispatchEvent(GatesEvents::GateEnter, gate); }

void CharactersController::OnGateExit(ChargeableGate* const& gate) { DispatchEvent(GatesEvents::GateLeave, gate); }

} // namespace Game
