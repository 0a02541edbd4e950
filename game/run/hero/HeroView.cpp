/*
 * Shows on the hero what other code decides: a damage flash through the worn character's property
 * block, three effects, and signals for the contacts of his collider. The flash has nothing to act
 * on until SetCharacter has run, and HeroGunView returns null until InitGunView has found a gun.
 * The parts are held by handles that are read at each use, so an effect that is unset or gone is
 * skipped. A cloned hero gets only the parts set in the scene, and needs both calls again.
 */
#include "game/run/hero/HeroView.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "framework/extensions/scene/TransformExtensions.h"
#include "game/run/gates/GunGateView.h"
#include "game/run/gates/MonsterGateView.h"
#include "game/run/guns/GunView.h"
#include "game/run/hero/CharacterView.h"
#include "game/shell/data/ShaderProperties.h"

namespace Game {

// The copied handles still name the original's parts until OnCloned remaps them. The gun handle
// and the signals are left out too, so a copy starts with no gun and no subscribers.
HeroView::HeroView(const HeroView& other)
    : Behaviour<HeroView>(other),
      IGunOwner(other),
      _rigidbody(other._rigidbody),
      _upgradeFX(other._upgradeFX),
      _gunUpgradeVFX(other._gunUpgradeVFX),
      _collectGemVFX(other._collectGemVFX) {
    // The worn character belongs to each hero: a copy wears none.
}

void HeroView::ResetView() {
    if (HasCharacter()) SetImpactEffect(0.0f);
}

// Without a block this does nothing. The value goes into the block before the block is handed to
// the renderer, so if the renderer is gone the block still keeps it.
void HeroView::SetImpactEffect(float value) {
    if (!_propertyBlock) return;
    _propertyBlock->SetFloat(ShaderProperties::Damage(), value);
    if (Engine::Renderer* renderer = _renderer.Get()) renderer->SetPropertyBlock(*_propertyBlock);
}

// Only the current block is reachable afterwards, so a flash on the previous character has to be
// cleared by ResetView before the switch.
void HeroView::SetCharacter(Engine::MaterialPropertyBlock& propertyBlock, Engine::Renderer& renderer,
                            Engine::ClipPlayer& clipPlayer) {
    _propertyBlock = &propertyBlock;
    _renderer = Engine::Handle<Engine::Renderer>(&renderer);
    _clipPlayer = Engine::Handle<Engine::ClipPlayer>(&clipPlayer);
}

void HeroView::InitGunView() {
    // Cleared first, so that a search without a result leaves null and not the gun of an earlier
    // call.
    _heroGunView = {};
    for (GunView* gun : GetGameObject().GetComponentsInChildren<GunView>(false)) {
        // An active object can still carry a disabled gun; the search goes on past it.
        if (!gun->IsEnabled()) continue;
        _heroGunView = Engine::Handle<GunView>(gun);
        return;
    }
}

void HeroView::PlayUpgradeFX(float scale) {
    Engine::ParticleSystem* effect = _upgradeFX.Get();
    if (!effect) return;
    Corvane::Extensions::TransformExtensions::SetScale(effect->GetTransform(), scale);
    effect->Play(true);
}

void HeroView::SetParticleColor(Engine::ParticleSystem& system, const Engine::Color& color) {
    system.Main.StartColor = Engine::MinMaxGradient(color);
}

void HeroView::PlayGunUpgradeFX(float scale, const Engine::Color& color) {
    Engine::ParticleSystem* effect = _gunUpgradeVFX.Get();
    if (!effect) return;
    // Colour and scale are set before Play, so the effect starts with them.
    SetParticleColor(*effect, color);
    // Direct children only: deeper systems keep their own colours.
    Engine::Transform& transform = effect->GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        if (auto* child = transform.GetChild(i)->GetGameObject().GetComponent<Engine::ParticleSystem>()) {
            SetParticleColor(*child, color);
        }
    }
    Corvane::Extensions::TransformExtensions::SetScale(transform, scale);
    effect->Play(true);
}

void HeroView::PlayCollectGemFX(float scale) {
    Engine::ParticleSystem* effect = _collectGemVFX.Get();
    if (!effect) return;
    Corvane::Extensions::TransformExtensions::SetScale(effect->GetTransform(), scale);
    effect->Play(true);
}

namespace {

// The chargeable gate of a monster gate or a gun gate on the collider's object; null for any
// other object.
ChargeableGate* RelayedGate(Engine::Collider& collider) {
    Engine::GameObject& object = collider.GetGameObject();
    // Asks for the two concrete views and not for ChargeableGate, so another kind of gate would
    // give null. With both on one object the monster gate wins.
    if (MonsterGateView* monsterGate = object.GetComponent<MonsterGateView>()) return monsterGate;
    if (GunGateView* gunGate = object.GetComponent<GunGateView>()) return gunGate;
    return nullptr;
}

} // namespace

void HeroView::OnTriggerEnter(Engine::Collider& other) {
    // Sent for gates as well, and first: Triggered handlers have run before the gate signal goes
    // out.
    Triggered.Invoke(&other);
    if (ChargeableGate* gate = RelayedGate(other)) OnGateTriggerEnter.Invoke(gate);
}

void HeroView::OnTriggerExit(Engine::Collider& other) {
    // Leaving a gate is the only exit reported.
    if (ChargeableGate* gate = RelayedGate(other)) OnGateTriggerExit.Invoke(gate);
}

// Without this a clone would play its effects on the original hero's particle systems.
void HeroView::OnCloned(const Engine::CloneMap& map) {
    _rigidbody = map.Remap(_rigidbody);
    _upgradeFX = map.Remap(_upgradeFX);
    _gunUpgradeVFX = map.Remap(_gunUpgradeVFX);
    _collectGemVFX = map.Remap(_collectGemVFX);
}

} // namespace Game
