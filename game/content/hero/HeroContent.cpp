/*
 * Assembles the hero object and the full-screen warning images of the game canvas in code. Build
 * registers the clips, characters and hats first, then adds the hero under the context and the
 * overlays under the canvas it finds by name. Objects whose components need wiring are created
 * inactive, given their handles and only then switched on, so those components start with their
 * fields set. No character is built here: the hero object carries the body, the trigger and the
 * effects.
 */
#include "game/content/hero/HeroContent.h"

#include "engine/math/Color.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/hats/HatContent.h"
#include "game/content/hero/CharacterRoster.h"
#include "game/content/hero/HeroRig.h"
#include "game/run/hero/GamePlayOverlay.h"
#include "game/run/hero/HeroView.h"
#include "game/shell/assets/AssetReference.h"
#include "game/shell/assets/ObjectTemplates.h"

namespace Game {

namespace {

// A one-shot burst of particles around the hero; played by the hero view.
Engine::ParticleSystem* Effect(const char* name, Engine::Transform& parent, const Engine::Color& color, int count,
                               float speed, float size) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    object->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 0.9f, 0.0f));
    auto* system = object->AddComponent<Engine::ParticleSystem>();
    // Nothing plays until it is asked to: with PlayOnAwake on, each burst would go off as soon as
    // the hero is activated.
    system->Main.PlayOnAwake = false;
    system->Main.Looping = false;
    system->Main.Duration = 0.6f;
    system->Main.StartLifetime = Engine::MinMaxCurve(0.4f, 0.7f);
    // Speed and size vary from 60 to 100 percent of the given value, so speed 3 yields 1.8 to 3.
    system->Main.StartSpeed = Engine::MinMaxCurve(speed * 0.6f, speed);
    system->Main.StartSize = Engine::MinMaxCurve(size * 0.6f, size);
    system->Main.StartColor = Engine::MinMaxGradient(color);
    // Room for two bursts, 80 particles for a count of 40, because particles live up to 0.7
    // seconds and a replay can begin before the last ones have gone.
    system->Main.MaxParticles = count * 2;
    // No steady stream; all particles come from the single burst at time 0.
    system->Emission.RateOverTime = Engine::MinMaxCurve(0.0f);
    system->Emission.Bursts = {Engine::ParticleSystem::Burst{0.0f, count, 1, 0.01f}};
    system->Shape.ShapeType = Engine::ParticleSystemShapeType::Sphere;
    return system;
}

Engine::GameObject* FullScreenImage(const char* name, Engine::Transform& parent, const Engine::Color& color) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    auto* image = object->AddComponent<Engine::Image>();
    image->SetColor(color);
    // Stretched over the whole canvas; taps go through it to the game.
    Engine::RectTransform& rect = image->GetRectTransform();
    rect.SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(1.0f));
    rect.SetSizeDelta(Engine::Vector2(0.0f));
    image->RaycastTarget = false;
    object->SetActive(false);
    return object;
}

void BuildHero(Engine::Transform& context) {
    Engine::GameObject* hero = Engine::GameObject::Create(HeroContent::HeroName, &context);
    // Built inactive, so that the view wakes with its fields set.
    hero->SetActive(false);
    hero->SetTag(HeroContent::HeroTag);
    // Kinematic and without gravity, so physics does not push or drop the hero; the body takes
    // part in trigger contacts while code moves it.
    auto* body = hero->AddComponent<Engine::Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* capsule = hero->AddComponent<Engine::CapsuleCollider>();
    capsule->SetTrigger(true);
    capsule->SetRadius(HeroContent::CapsuleRadius);
    capsule->SetHeight(HeroContent::CapsuleHeight);
    // Half the height up, 0.95, so the capsule runs from the hero's feet at 0 to 1.9.
    capsule->SetCenter(Engine::Vector3(0.0f, HeroContent::CapsuleHeight * 0.5f, 0.0f));

    Engine::Transform& transform = hero->GetTransform();
    auto* upgrade = Effect("UpgradeFX", transform, Engine::Color{1.0f, 0.85f, 0.2f, 1.0f}, 40, 3.0f, 0.18f);
    auto* gunUpgrade = Effect("GunUpgradeVFX", transform, Engine::Color::White(), 30, 2.5f, 0.15f);
    // Its sparks and ring are child systems, coloured with it.
    Effect("Sparks", gunUpgrade->GetTransform(), Engine::Color::White(), 20, 4.0f, 0.08f);
    Effect("Ring", gunUpgrade->GetTransform(), Engine::Color::White(), 16, 1.5f, 0.3f);
    auto* gem = Effect("CollectGemVFX", transform, Engine::Color{0.3f, 0.9f, 1.0f, 1.0f}, 16, 2.0f, 0.12f);

    // Added after the effects, since it takes handles to them.
    auto* view = hero->AddComponent<HeroView>();
    view->_rigidbody = Engine::Handle<Engine::Rigidbody>(body);
    view->_upgradeFX = Engine::Handle<Engine::ParticleSystem>(upgrade);
    view->_gunUpgradeVFX = Engine::Handle<Engine::ParticleSystem>(gunUpgrade);
    view->_collectGemVFX = Engine::Handle<Engine::ParticleSystem>(gem);
    hero->SetActive(true);
}

void BuildOverlays(Engine::Transform& canvas) {
    Engine::GameObject* object = Engine::GameObject::Create(HeroContent::OverlayName, &canvas);
    object->SetActive(false);
    // The images stretch to this object's rectangle, not to the canvas itself, so it needs the
    // same full stretch or they would cover only part of the screen.
    Engine::RectTransform& rect = Engine::RectTransform::Of(*object);
    rect.SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(1.0f));
    rect.SetSizeDelta(Engine::Vector2(0.0f));
    auto* overlay = object->AddComponent<GamePlayOverlay>();
    // A deep red warning over the boss arena, a light red flash when the squad is hurt.
    overlay->bossOverlay = Engine::Handle<Engine::GameObject>(
        FullScreenImage("BossOverlay", object->GetTransform(), Engine::Color{0.55f, 0.0f, 0.05f, 0.35f}));
    overlay->damageOverlay = Engine::Handle<Engine::GameObject>(
        FullScreenImage("DamageOverlay", object->GetTransform(), Engine::Color{1.0f, 0.1f, 0.1f, 0.25f}));
    object->SetActive(true);
}

} // namespace

void HeroContent::RegisterAssets() {
    HeroRig::RegisterClips();
    // Every character where its character file's template reference loads it from (the boy at
    // BoyTemplatePath), and the hats the catalogue names.
    CharacterRoster::RegisterTemplates();
    HatContent::RegisterAssets();
}

void HeroContent::Build(Engine::Transform& context, const char* canvasName) {
    RegisterAssets();
    BuildHero(context);
    // Looks at direct children only and does not stop at a match. If none has the name, the call
    // ends quietly without overlays.
    for (int i = 0; i < context.ChildCount(); ++i) {
        Engine::Transform* child = context.GetChild(i);
        if (child->GetGameObject().Name() == canvasName) BuildOverlays(*child);
    }
}

} // namespace Game
