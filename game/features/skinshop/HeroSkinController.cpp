/*
 * Shows the hero's hat and asks for the hair style that goes with it. Shop events, level events
 * and a collected teaser hat all lead through Clear and then, if there is a hat, into a coroutine
 * that loads, attaches and highlights it. The current hat and head are held as handles, so a
 * character switch can move the hat to the new head. A teaser hat is shown until the next level
 * load or restart brings back the model's choice.
 */
#include "game/features/skinshop/HeroSkinController.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/animation/Easing.h"
#include "framework/animation/Tweener.h"
#include "framework/context/CorvaneCoroutine.h"
#include "game/features/skinshop/SkinShopEvents.h"
#include "game/shell/events/CharactersEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/features/SkinTeasingEvents.h"

namespace Game {

using namespace Events;

HeroSkinController::HeroSkinController(std::shared_ptr<SkinShopModel> model, std::shared_ptr<SkinShopService> service,
                                       std::shared_ptr<HeroSkinSettings> settings)
    : _model(std::move(model)), _service(std::move(service)), _settings(std::move(settings)) {
    AddListener(LevelEvents::Loaded, this, &HeroSkinController::ResetHatSkin);
    AddListener(LevelEvents::Restart, this, &HeroSkinController::ResetHatSkin);
    AddListener(SkinShopEvents::SkinChanged, this, &HeroSkinController::OnSkinChanged);
    AddListener(SkinShopEvents::SkinShopLoaded, this, &HeroSkinController::UpdateHatSkin);
    AddListener(SkinTeasingEvents::SkinCollected, this, &HeroSkinController::OnTeasedSkinCollected);
    AddListener(CharactersEvents::CharacterSet, this, &HeroSkinController::OnHatRootTransformChanged);
}

void HeroSkinController::OnSkinChanged(const SkinType& type) {
    if (type == SkinType::Hat) UpdateHatSkin();
}

// Without an active hat the full hair is requested at once. With one, the hair request waits until
// the prefab is loaded, so hair and hat change together.
void HeroSkinController::UpdateHatSkin() {
    Clear();
    if (_model->HasActiveSkin(SkinType::Hat)) StartHatSkin(_model->GetActiveSkinData(SkinType::Hat));
    else DispatchEvent(CharactersEvents::HairStyleChanged, SkinHairStyle::Full);
}

// Has to run before a new hat is started, since stopping all coroutines would stop that one too.
void HeroSkinController::Clear() {
    // Stops a hat still loading and a highlight still running.
    StopAllCoroutines();
    if (Engine::GameObject* hat = _activeSkin.Get()) Engine::Object::Destroy(hat);
    _activeSkin = {};
}

void HeroSkinController::StartHatSkin(std::shared_ptr<SkinData> skin) {
    // After Clear, a null skin simply leaves the head bare.
    if (!skin) return;
    StartCoroutine(SetHatSkinCoroutine(std::move(skin)));
}

Engine::Routine HeroSkinController::SetHatSkinCoroutine(std::shared_ptr<SkinData> skin) {
    // The reference points into the skin data, which the coroutine's own shared pointer keeps
    // alive during the load.
    ObjectTemplateReference& reference = skin->PrefabReference;
    if (!reference.IsLoaded()) {
        Engine::Routine load = reference.LoadAsync();
        co_await std::move(load);
    }
    std::shared_ptr<Engine::GameObject> prefab = reference.IsLoaded() ? reference.GetInstance() : nullptr;
    if (!prefab) {
        // The head stays bare and the hair as it was.
        LogError("Skin is not loaded: " + reference.AssetName());
        co_return;
    }
    const SkinShopSkinSettingsData* item = _service->GetSkinSettingsData(*skin);
    // A skin without a shop settings entry gets the full hair.
    DispatchEvent(CharactersEvents::HairStyleChanged, item ? item->HairStyle : SkinHairStyle::Full);
    // The template's local placement, on the head (at the scene root while no head is known).
    Engine::GameObject* instance = Engine::Object::Instantiate(*prefab, _hatRootTransform.Get());
    instance->SetActive(true);
    // Stored so that Clear can destroy this hat and a later CharacterSet can move it.
    _activeSkin = Engine::Handle<Engine::GameObject>(instance);
    if (Engine::Renderer* renderer = instance->GetComponent<Engine::Renderer>())
        StartCoroutine(HighlightSkinCoroutine(Engine::Handle<Engine::Renderer>(renderer)));
}

// Fades the highlight from EquipHighlightValue to 0. Quad-in starts slowly: from 1, the value is
// still 0.75 at half the duration. The handle is checked at each step because the hat may be
// destroyed meanwhile.
Engine::Routine HeroSkinController::HighlightSkinCoroutine(Engine::Handle<Engine::Renderer> renderer) {
    // The renderer's current properties are read first, so that writing the block back changes
    // only the highlight.
    if (Engine::Renderer* live = renderer.Get()) live->GetPropertyBlock(_propertyBlock);
    Engine::Routine tween = Corvane::Animation::Tweener::TweenValue(
        _settings->EquipHighlightValue, 0.0f, _settings->EquipHighlightDuration, &Corvane::Animation::DataTypes::Easing::QuadIn,
        [this, renderer](float value) {
            Engine::Renderer* live = renderer.Get();
            if (!live) return;
            _propertyBlock.SetFloat(HighlightProperty, value);
            live->SetPropertyBlock(_propertyBlock);
        });
    co_await std::move(tween);
}

void HeroSkinController::OnTeasedSkinCollected(const std::shared_ptr<SkinData>& skin) {
    // The collected hat is shown without touching the model here; the flag tells ResetHatSkin that
    // the head may differ from the model's active hat.
    _hasTeasingSkin = true;
    Clear();
    StartHatSkin(skin);
    DispatchEvent(GameEvents::HatCollected);
}

void HeroSkinController::ResetHatSkin() {
    // Without a teaser hat there is nothing to undo, so the worn hat is not destroyed and loaded
    // again at every level.
    if (!_hasTeasingSkin) return;
    UpdateHatSkin();
    _hasTeasingSkin = false;
}

// The root may arrive before the hat, and then serves when the hat is instantiated, or after it,
// and then the existing hat is moved. Passing false keeps the hat's local placement relative to
// the new head. A null root is remembered, but the hat stays under its present parent.
void HeroSkinController::OnHatRootTransformChanged(Engine::Transform* const& root) {
    _hatRootTransform = Engine::Handle<Engine::Transform>(root);
    if (Engine::GameObject* hat = _activeSkin.Get(); hat && root) hat->GetTransform().SetParent(root, false);
}

} // namespace Game
