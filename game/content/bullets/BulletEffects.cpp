/*
 * Sets up the particle systems for three shot effects: hot sparks, blood drops and dust. Each
 * builder first calls OneShot, which adds the system to the given root and fills in what the
 * effects share, then sets its own lifetime, speed, size, colour, gravity and blend on the
 * returned reference. FadeOut supplies the colour and opacity over a particle's life. Nothing is
 * kept here between calls: the component on the root is the whole result.
 */
#include "game/content/bullets/BulletEffects.h"

#include "engine/curves/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace Game {

namespace {

// Every effect is one burst that has faded within half a second, so that the pool's ten effects
// cover the steadiest fire of a running battle (about twenty shots ending a second) without
// making new ones.
Engine::ParticleSystem& OneShot(Engine::GameObject& root, float duration, int burst, int maxParticles) {
    auto* system = root.AddComponent<Engine::ParticleSystem>();
    system->Main.Duration = duration;
    system->Main.Looping = false;
    system->Main.PlayOnAwake = true;
    // Callers keep this cap above the burst, such as 24 for the explosion's 14 sparks, so that it
    // does not cut the burst short.
    system->Main.MaxParticles = maxParticles;
    // World space: the sparks stay where the shot ended while the road moves on.
    system->Main.SimulationSpace = Engine::ParticleSystemSimulationSpace::World;
    // With the steady rate at zero, the burst below is the sole source of particles.
    system->Emission.RateOverTime = Engine::MinMaxCurve(0.0f);
    system->Emission.Bursts = {Engine::ParticleSystem::Burst{0.0f, burst, 1, 0.01f}};
    system->Shape.ShapeType = Engine::ParticleSystemShapeType::Sphere;
    return *system;
}

// Opacity holds at 1 for the first half of the life and then falls to 0, so a particle fades out
// instead of vanishing at full strength. The colour runs from one argument to the other over the
// whole life.
Engine::Gradient FadeOut(Engine::Color from, Engine::Color to) {
    return Engine::Gradient({{from, 0.0f}, {to, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}});
}

} // namespace

void BulletEffects::BuildExplosion(Engine::GameObject& root) {
    Engine::ParticleSystem& system = OneShot(root, 0.1f, 14, 24);
    system.Main.StartLifetime = Engine::MinMaxCurve(0.15f, 0.3f);
    system.Main.StartSpeed = Engine::MinMaxCurve(2.0f, 4.5f);
    system.Main.StartSize = Engine::MinMaxCurve(0.15f, 0.3f);
    system.Main.StartColor = Engine::MinMaxGradient(Engine::Color(1.0f, 0.95f, 0.55f), Engine::Color(1.0f, 0.6f, 0.15f));
    system.Main.GravityModifier = 0.3f;
    system.Shape.Radius = 0.1f;
    system.ColorOverLifetime.Enabled = true;
    system.ColorOverLifetime.Color = FadeOut(Engine::Color::White(), Engine::Color(1.0f, 0.45f, 0.1f));
    system.SizeOverLifetime.Enabled = true;
    system.SizeOverLifetime.Start = 1.0f;
    system.SizeOverLifetime.End = 0.2f;
    // Additive blending makes overlapping sparks brighter, which suits something glowing; the
    // blood and the dust use plain transparency.
    system.Blend = Engine::BlendMode::Additive;
}

void BulletEffects::BuildBlood(Engine::GameObject& root) {
    Engine::ParticleSystem& system = OneShot(root, 0.1f, 12, 24);
    system.Main.StartLifetime = Engine::MinMaxCurve(0.2f, 0.35f);
    system.Main.StartSpeed = Engine::MinMaxCurve(1.5f, 3.5f);
    system.Main.StartSize = Engine::MinMaxCurve(0.12f, 0.26f);
    system.Main.StartColor = Engine::MinMaxGradient(Engine::Color(0.85f, 0.08f, 0.14f), Engine::Color(0.55f, 0.02f, 0.1f));
    // Five times the explosion's 0.3, so the drops visibly fall.
    system.Main.GravityModifier = 1.5f;
    system.Shape.Radius = 0.2f;
    system.ColorOverLifetime.Enabled = true;
    // White at both ends leaves the hue alone: only the opacity part of the gradient has an
    // effect.
    system.ColorOverLifetime.Color = FadeOut(Engine::Color::White(), Engine::Color::White());
    system.SizeOverLifetime.Enabled = true;
    system.SizeOverLifetime.Start = 1.0f;
    system.SizeOverLifetime.End = 0.5f;
    system.Blend = Engine::BlendMode::Transparent;
}

void BulletEffects::BuildPuff(Engine::GameObject& root) {
    Engine::ParticleSystem& system = OneShot(root, 0.1f, 8, 16);
    system.Main.StartLifetime = Engine::MinMaxCurve(0.4f, 0.7f);
    system.Main.StartSpeed = Engine::MinMaxCurve(0.4f, 1.0f);
    system.Main.StartSize = Engine::MinMaxCurve(0.4f, 0.7f);
    system.Main.StartColor = Engine::MinMaxGradient(Engine::Color(0.92f, 0.9f, 0.86f, 0.8f));
    // Negative gravity lets the dust drift slightly upwards.
    system.Main.GravityModifier = -0.05f;
    system.Shape.Radius = 0.3f;
    system.ColorOverLifetime.Enabled = true;
    system.ColorOverLifetime.Color = FadeOut(Engine::Color::White(), Engine::Color::White());
    system.SizeOverLifetime.Enabled = true;
    // The puff grows as it fades: a particle of start size 0.5 goes from 0.3 to 0.7.
    system.SizeOverLifetime.Start = 0.6f;
    system.SizeOverLifetime.End = 1.4f;
    system.Blend = Engine::BlendMode::Transparent;
}

} // namespace Game
