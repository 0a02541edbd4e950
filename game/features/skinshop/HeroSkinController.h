#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/features/skinshop/SkinShopService.h"
#include "game/features/skinshop/model/SkinShopModel.h"
#include "game/shell/settings/monsters/HeroSkinSettings.h"

#include <memory>

namespace Engine {
class GameObject;
class Renderer;
class Transform;
} // namespace Engine

namespace Game {

// Puts the worn hat on the hero's head: at SkinShopLoaded and on every SkinChanged(Hat) it
// loads the hat's template, asks the character for the hat's hair and places an instance
// under the hat root that the last CharacterSet named, then lets the hat glow a moment
// ("_Highlight" from EquipHighlightValue down to 0). A teased hat won on the track is worn
// instead until the next level load or restart. Without a worn hat the head is bare and the
// hair is Full.
class HeroSkinController : public Corvane::Essence::Controller {
public:
    static constexpr const char* HighlightProperty = "_Highlight";

    HeroSkinController(std::shared_ptr<SkinShopModel> model, std::shared_ptr<SkinShopService> service,
                       std::shared_ptr<HeroSkinSettings> settings);

    // The hat on the head; null while there is none.
    Engine::GameObject* ActiveSkin() const { return _activeSkin.Get(); }
    // The hat root of the worn character; null before the first CharacterSet.
    Engine::Transform* HatRootTransform() const { return _hatRootTransform.Get(); }
    // The hat on the head is a teased one.
    bool HasTeasingSkin() const { return _hasTeasingSkin; }
    // The block the highlight writes into the hat's renderer.
    const Engine::MaterialPropertyBlock& PropertyBlock() const { return _propertyBlock; }

private:
    void UpdateHatSkin();
    void Clear();
    void StartHatSkin(std::shared_ptr<SkinData> skin);
    Engine::Routine SetHatSkinCoroutine(std::shared_ptr<SkinData> skin);
    Engine::Routine HighlightSkinCoroutine(Engine::Handle<Engine::Renderer> renderer);

    void OnSkinChanged(const SkinType& type);
    void OnTeasedSkinCollected(const std::shared_ptr<SkinData>& skin);
    void ResetHatSkin();
    void OnHatRootTransformChanged(Engine::Transform* const& root);

    std::shared_ptr<SkinShopModel> _model;
    std::shared_ptr<SkinShopService> _service;
    std::shared_ptr<HeroSkinSettings> _settings;

    Engine::MaterialPropertyBlock _propertyBlock;
    Engine::Handle<Engine::GameObject> _activeSkin;
    // The character (and so its hat root) may be destroyed before this controller.
    Engine::Handle<Engine::Transform> _hatRootTransform;
    bool _hasTeasingSkin = false;
};
REFLECT_TYPE(HeroSkinController, Corvane::Essence::Controller);

} // namespace Game
