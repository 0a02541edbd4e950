/*
 * Builds one-shot particle effects that stay idle until something plays them. AddBurst sets up a
 * complete single burst; AddFirework calls it twice, for a rising shell and for the sparks
 * parented to it, then overrides what differs, so a change to AddBurst's defaults reaches both.
 */
#include "game/content/level/LevelEffects.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace Game::Content {

Engine::ParticleSystem* AddBurst(Engine::Transform& parent, const std::string& name, const Engine::Color& a,
                                 const Engine::Color& b, int count, float speed) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    auto* effect = object->AddComponent<Engine::ParticleSystem>();
    effect->Main.Duration = 1.0f;
    effect->Main.Looping = false;
    effect->Main.PlayOnAwake = false;
    effect->Main.StartLifetime = Engine::MinMaxCurve(1.6f);
    effect->Main.StartSpeed = Engine::MinMaxCurve(speed);
    effect->Main.StartSize = Engine::MinMaxCurve(0.25f);
    effect->Main.StartColor = Engine::MinMaxGradient(a, b);
    effect->Main.GravityModifier = 0.6f;
    // Particles already in flight stay on their course when the parent moves.
    effect->Main.SimulationSpace = Engine::ParticleSystemSimulationSpace::World;
    // No steady emission: the whole effect is the one burst at time zero.
    effect->Emission.RateOverTime = Engine::MinMaxCurve(0.0f);
    effect->Emission.Bursts = {{0.0f, count, 1, 0.01f}};
    effect->Shape.ShapeType = Engine::ParticleSystemShapeType::Cone;
    effect->Shape.Angle = 30.0f;
    effect->Shape.Radius = 0.5f;
    return effect;
}

Engine::ParticleSystem* AddFirework(Engine::Transform& parent, const std::string& name, const Engine::Color& color) {
    Engine::ParticleSystem* shell = AddBurst(parent, name, color, Engine::Color::White(), 1, 14.0f);
    // Without gravity the shell covers 14 * 0.6 = 8.4 units before it vanishes.
    shell->Main.StartLifetime = Engine::MinMaxCurve(0.6f);
    shell->Main.GravityModifier = 0.0f;
    Engine::ParticleSystem* sparks = AddBurst(shell->GetTransform(), name + " sparks", color, Engine::Color::White(), 40, 5.0f);
    // Equal to the shell's lifetime, so the sparks open as it disappears; change the two together,
    // along with the height of 8 below, which follows from the shell's path.
    sparks->Main.StartDelay = 0.6f;
    sparks->Main.GravityModifier = 0.3f;
    sparks->Shape.ShapeType = Engine::ParticleSystemShapeType::Sphere;
    sparks->GetTransform().SetLocalPosition({0.0f, 8.0f, 0.0f});
    return shell;
}

} // namespace Game::Content
