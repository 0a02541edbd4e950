#pragma once

#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"
#include "game/run/guns/IGunOwner.h"
#include "game/shell/data/ViewTypes.h"

namespace Engine {
class ClipPlayer;
class Collider;
class ParticleSystem;
class Renderer;
class Rigidbody;
} // namespace Engine

namespace Game {

class CharacterView;
class GunView;

// The hero's scene object: his body, the gun he carries, the parts of the character model he
// wears, the trigger contacts he reports and his effects. The hero controller drives it; it
// reports through its signals and never calls a controller.
class HeroView : public Engine::Behaviour<HeroView>, public IGunOwner {
public:
    // Every trigger contact the hero's collider enters.
    Corvane::Signals::Signal<Engine::Collider*> Triggered;
    // A monster gate or a gun gate entered and left (the gates relay them).
    Corvane::Signals::Signal<ChargeableGate*> OnGateTriggerEnter;
    Corvane::Signals::Signal<ChargeableGate*> OnGateTriggerExit;

    // Set when the scene is built.
    Engine::Handle<Engine::Rigidbody> _rigidbody;
    Engine::Handle<Engine::ParticleSystem> _upgradeFX;
    Engine::Handle<Engine::ParticleSystem> _gunUpgradeVFX; // its direct children may carry systems too
    Engine::Handle<Engine::ParticleSystem> _collectGemVFX;

    HeroView() = default;
    HeroView(const HeroView& other);

    Engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    GunView* HeroGunView() const { return _heroGunView.Get(); }
    Engine::ClipPlayer* ClipPlayer() const { return _clipPlayer.Get(); }
    Engine::Renderer* Renderer() const { return _renderer.Get(); }
    // The character model now worn (null before the first).
    Engine::Handle<::Game::CharacterView> CharacterView;
    bool HasCharacter() const { return _propertyBlock != nullptr; }

    // The flash back to 0, when a character is worn.
    void ResetView();
    // "_Damage" in the worn character's block, applied to its renderer; 0 is no flash.
    void SetImpactEffect(float value);
    // The parts of the character model now worn; the block belongs to the character and must
    // outlive the wearing (characters are kept, never destroyed).
    void SetCharacter(Engine::MaterialPropertyBlock& propertyBlock, Engine::Renderer& renderer, Engine::ClipPlayer& clipPlayer);
    // The hero's gun: the first active GunView on the hero's object or below it.
    void InitGunView();
    void PlayUpgradeFX(float scale);
    void PlayGunUpgradeFX(float scale, const Engine::Color& color);
    static void SetParticleColor(Engine::ParticleSystem& system, const Engine::Color& color);
    void PlayCollectGemFX(float scale);

    bool CarriesCharacterGuns() const override { return true; }
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::MaterialPropertyBlock* _propertyBlock = nullptr;
    Engine::Handle<Engine::Renderer> _renderer;
    Engine::Handle<Engine::ClipPlayer> _clipPlayer;
    Engine::Handle<GunView> _heroGunView;
};

} // namespace Game
