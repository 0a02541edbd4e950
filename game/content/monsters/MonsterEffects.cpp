/*
 * Builds the particle effects of monster shots and power orbs from colour tables. The two public
 * builders look up the row for a type, which throws before the root is touched if there is none,
 * then choose what to build by part. Each part calls AddSystem to attach a system and record it in
 * the EffectDescription, and the Glow and Burst presets fill most systems before single settings
 * are overridden, so a preset must come first. The root's system is added before those on child
 * objects, which keeps Systems in order and makes Main its first entry.
 */
#include "game/content/monsters/MonsterEffects.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <stdexcept>

namespace Game {

using Engine::Color;
using Engine::ParticleSystem;

namespace {

// Splits 0xRRGGBB into channels from 0 to 1, with alpha given apart: 0xFF8A1F becomes 1.0, 138/255
// = 0.541 and 31/255 = 0.122.
constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha);
}

// Selects the departures from the common shot: Electric throws faster, denser trail sparks and a
// larger hit burst, Dark adds a swirl, Shard shortens and narrows the ribbon and makes hit sparks
// fall faster, and Bubbles lets trail sparks rise. Ball takes the plain branch everywhere.
enum class Style { Ball, Electric, Dark, Shard, Bubbles };

// The colours and sizes of one kind of shot.
struct ShotLook {
    ProjectileType Type;
    Color Core;
    Color Glow;
    Color Trail;
    float Size;  // core diameter in world units
    Style Kind;
};

// Searched by type, so row order is free, but a projectile type without a row makes ShotLookOf
// throw. The size scales particles, emitter radii and ribbon, not speeds or lifetimes: for
// Fireball, 0.34 gives a ribbon starting 0.34 * 0.8 = 0.272 wide.
const ShotLook ShotLooks[] = {
    {ProjectileType::FireballSmall, Hex(0xFFE082), Hex(0xFF7A1A), Hex(0xFF3D00), 0.22f, Style::Ball},
    {ProjectileType::Fireball, Hex(0xFFF3C4), Hex(0xFF8A1F), Hex(0xFF3D00), 0.34f, Style::Ball},
    {ProjectileType::BlackHole, Hex(0x12061F), Hex(0x9C4DFF), Hex(0x5E1FB3), 0.36f, Style::Dark},
    {ProjectileType::Blue, Hex(0xE1F5FE), Hex(0x29B6F6), Hex(0x0288D1), 0.3f, Style::Ball},
    {ProjectileType::BlueSmall, Hex(0xE1F5FE), Hex(0x4FC3F7), Hex(0x0288D1), 0.2f, Style::Ball},
    {ProjectileType::Darkness, Hex(0x2A0F3D), Hex(0x7B3FB8), Hex(0x3A1457), 0.3f, Style::Dark},
    {ProjectileType::Electro, Hex(0xFFFFFF), Hex(0xFFE600), Hex(0xFFD000), 0.3f, Style::Electric},
    {ProjectileType::ElectroBall, Hex(0xFFFDE7), Hex(0xFFEA00), Hex(0x80D8FF), 0.36f, Style::Electric},
    {ProjectileType::ElectroSmall, Hex(0xFFFFFF), Hex(0xFFEE58), Hex(0xFFD000), 0.2f, Style::Electric},
    {ProjectileType::Green, Hex(0xE8F5E9), Hex(0x66BB6A), Hex(0x2E7D32), 0.28f, Style::Ball},
    {ProjectileType::GreenBlue, Hex(0xE0F7FA), Hex(0x26C6A6), Hex(0x2F80ED), 0.3f, Style::Ball},
    {ProjectileType::IceBall, Hex(0xFFFFFF), Hex(0x81D4FA), Hex(0xB3E5FC), 0.32f, Style::Shard},
    {ProjectileType::Icicle, Hex(0xFFFFFF), Hex(0x4FC3F7), Hex(0xE1F5FE), 0.24f, Style::Shard},
    {ProjectileType::Pink, Hex(0xFFF0F6), Hex(0xFF6FA8), Hex(0xE0407B), 0.28f, Style::Ball},
    {ProjectileType::Poison, Hex(0xDCEDC8), Hex(0x8BC34A), Hex(0x7B3FB8), 0.28f, Style::Bubbles},
    {ProjectileType::Purple, Hex(0xF3E5F5), Hex(0xAB47BC), Hex(0x6A1B9A), 0.3f, Style::Ball},
    {ProjectileType::Snowball, Hex(0xFFFFFF), Hex(0xE3F2FD), Hex(0xBBDEFB), 0.3f, Style::Shard},
};

const ShotLook& ShotLookOf(ProjectileType type) {
    for (const ShotLook& look : ShotLooks)
        if (look.Type == type) return look;
    throw std::invalid_argument("No effect for projectile type " + ToString(type));
}

// Holds no size, unlike ShotLook, because BuildOrbEffect uses the same fixed sizes for every orb
// colour.
struct OrbLook {
    OrbType Type;
    Color Core;
    Color Glow;
};

const OrbLook OrbLooks[] = {
    {OrbType::Orange, Hex(0xFFE0B2), Hex(0xFF8A1F)}, {OrbType::Green, Hex(0xE8F5E9), Hex(0x4CAF50)},
    {OrbType::Blue, Hex(0xE1F5FE), Hex(0x29B6F6)},   {OrbType::Purple, Hex(0xF3E5F5), Hex(0x9C4DFF)},
    {OrbType::Pink, Hex(0xFFF0F6), Hex(0xFF6FA8)},   {OrbType::Yellow, Hex(0xFFFDE7), Hex(0xFFE600)},
};

const OrbLook& OrbLookOf(OrbType type) {
    for (const OrbLook& look : OrbLooks)
        if (look.Type == type) return look;
    throw std::invalid_argument("No effect for orb type " + ToString(type));
}

// Alpha drops to 80% of the end colour's alpha at 60% of the lifetime and reaches zero at the end,
// so particles fade out fully whatever alpha `to` has. Going from alpha 1 to 0.6, the keys are 1,
// 0.48 and 0.
Engine::Gradient Fade(const Color& from, const Color& to) {
    return Engine::Gradient({{from, 0.0f}, {to, 1.0f}}, {{from.a, 0.0f}, {to.a * 0.8f, 0.6f}, {0.0f, 1.0f}});
}

// A particle system that waits to be played: the pools and views play effects when needed.
ParticleSystem* AddSystem(Engine::GameObject& object, EffectDescription& d) {
    ParticleSystem* system = object.AddComponent<ParticleSystem>();
    system->Main.PlayOnAwake = false;
    // Leaves room above the densest cases built here: the electric trail holds about 50 * 0.4 = 20
    // particles at most, and the nova bursts 28 at once.
    system->Main.MaxParticles = 64;
    d.Systems.push_back(system);
    return system;
}

Engine::GameObject& Child(Engine::GameObject& root, const char* name) {
    return *Engine::GameObject::Create(name, &root.GetTransform());
}

// A looping glow that stays with its object: the body of a shot or an orb.
void Glow(ParticleSystem& s, const Color& core, const Color& glow, float size, float rate) {
    s.Main.Looping = true;
    s.Main.Duration = 1.0f;
    // Short lives overlap into a steady body: at 45 particles a second and 0.18 to 0.3 seconds
    // each, about 8 to 13 are alive at once.
    s.Main.StartLifetime = Engine::MinMaxCurve(0.18f, 0.3f);
    // Without speed the particles stay where they are emitted; callers that want an inward pull
    // set a negative speed after this call.
    s.Main.StartSpeed = 0.0f;
    s.Main.StartSize = Engine::MinMaxCurve(size * 0.8f, size * 1.1f);
    s.Main.StartRotation = Engine::MinMaxCurve(0.0f, 360.0f);
    s.Main.StartColor = Engine::MinMaxGradient(core, glow);
    s.Emission.RateOverTime = rate;
    s.Shape.ShapeType = Engine::ParticleSystemShapeType::Sphere;
    s.Shape.Radius = size * 0.15f;
    s.ColorOverLifetime.Enabled = true;
    s.ColorOverLifetime.Color = Fade(Color::White(), Color::White().WithAlpha(0.6f));
    s.SizeOverLifetime.Enabled = true;
    s.SizeOverLifetime.Start = 1.0f;
    s.SizeOverLifetime.End = 0.5f;
}

// A one-shot burst.
void Burst(ParticleSystem& s, const Color& from, const Color& to, int count, float size, float speedMin, float speedMax,
           float lifetime) {
    s.Main.Looping = false;
    s.Main.Duration = lifetime;
    s.Main.StartLifetime = Engine::MinMaxCurve(lifetime * 0.6f, lifetime);
    s.Main.StartSpeed = Engine::MinMaxCurve(speedMin, speedMax);
    s.Main.StartSize = Engine::MinMaxCurve(size * 0.6f, size);
    s.Main.StartRotation = Engine::MinMaxCurve(0.0f, 360.0f);
    s.Main.StartColor = Engine::MinMaxGradient(from, to);
    // With no steady rate, everything comes from the single burst at time zero, so the effect ends
    // once those particles die.
    s.Emission.RateOverTime = 0.0f;
    s.Emission.Bursts = {{0.0f, count, 1, 0.01f}};
    s.ColorOverLifetime.Enabled = true;
    s.ColorOverLifetime.Color = Fade(Color::White(), Color::White().WithAlpha(0.5f));
    s.SizeOverLifetime.Enabled = true;
    s.SizeOverLifetime.Start = 1.0f;
    s.SizeOverLifetime.End = 0.2f;
}

void BuildShot(const ShotLook& look, EffectDescription& d, Engine::GameObject& root) {
    ParticleSystem& core = *AddSystem(root, d);
    Glow(core, look.Core, look.Glow, look.Size, 45.0f);
    d.Main = &core;
    ParticleSystem& halo = *AddSystem(Child(root, "Glow"), d);
    Glow(halo, look.Glow.WithAlpha(0.55f), look.Trail.WithAlpha(0.35f), look.Size * 1.8f, 18.0f);

    // The trail: left behind in the world, so it keeps fading where the shot has been; the view
    // detaches it to let it run out after a hit.
    Engine::GameObject& trailObject = Child(root, "Trail");
    ParticleSystem& sparks = *AddSystem(trailObject, d);
    sparks.Main.Looping = true;
    sparks.Main.Duration = 1.0f;
    sparks.Main.SimulationSpace = Engine::ParticleSystemSimulationSpace::World;
    sparks.Main.StartLifetime = Engine::MinMaxCurve(0.2f, 0.4f);
    sparks.Main.StartSpeed = Engine::MinMaxCurve(0.1f, look.Kind == Style::Electric ? 1.6f : 0.5f);
    sparks.Main.StartSize = Engine::MinMaxCurve(look.Size * 0.25f, look.Size * 0.5f);
    sparks.Main.StartColor = Engine::MinMaxGradient(look.Glow, look.Trail);
    sparks.Main.GravityModifier = look.Kind == Style::Bubbles ? -0.2f : 0.0f;
    sparks.Emission.RateOverTime = look.Kind == Style::Electric ? 50.0f : 30.0f;
    sparks.Shape.ShapeType = Engine::ParticleSystemShapeType::Sphere;
    sparks.Shape.Radius = look.Size * 0.3f;
    sparks.ColorOverLifetime.Enabled = true;
    // An end alpha of 0 puts the middle key at 0 too, so sparks are already invisible at 60% of
    // their life: one living 0.4 seconds shows for 0.24.
    sparks.ColorOverLifetime.Color = Fade(Color::White(), Color::White().WithAlpha(0.0f));
    sparks.SizeOverLifetime.Enabled = true;
    sparks.SizeOverLifetime.End = 0.0f;
    auto* trail = trailObject.AddComponent<Engine::TrailRenderer>();
    trail->Time = look.Kind == Style::Shard ? 0.18f : 0.26f;
    trail->MinVertexDistance = 0.05f;
    trail->StartWidth = look.Size * (look.Kind == Style::Shard ? 0.5f : 0.8f);
    trail->EndWidth = 0.0f;
    trail->StartColor = look.Trail.WithAlpha(0.85f);
    trail->EndColor = look.Trail.WithAlpha(0.0f);
    // Listing the object rather than the renderer covers both the sparks and the ribbon, since it
    // carries the two together.
    d.Trails.push_back(&trailObject);

    if (look.Kind == Style::Dark) {
        // A swirl drawn inwards around the dark core.
        ParticleSystem& swirl = *AddSystem(Child(root, "Swirl"), d);
        Glow(swirl, look.Glow.WithAlpha(0.8f), look.Trail.WithAlpha(0.4f), look.Size * 0.45f, 30.0f);
        // Glow set a tiny emitter and no speed; a wide emitter with negative speed makes particles
        // start outside and run to the core. For BlackHole the radius is 0.36 * 0.9 = 0.324, and a
        // speed of 1.5 over 0.18 to 0.3 seconds covers 0.27 to 0.45 units.
        swirl.Shape.Radius = look.Size * 0.9f;
        swirl.Main.StartSpeed = -1.5f;
    }
}

void BuildFlash(const ShotLook& look, EffectDescription& d, Engine::GameObject& root) {
    ParticleSystem& flash = *AddSystem(root, d);
    Burst(flash, look.Core, look.Glow, 10, look.Size * 1.2f, 0.8f, 2.2f, 0.18f);
    // Burst leaves the shape untouched, so the callers that throw sparks pick their own: a cone
    // here, a sphere for the hit, a circle for the nova.
    flash.Shape.ShapeType = Engine::ParticleSystemShapeType::Cone;
    flash.Shape.Angle = 30.0f;
    flash.Shape.Radius = look.Size * 0.2f;
    d.Main = &flash;
    ParticleSystem& pop = *AddSystem(Child(root, "Pop"), d);
    Burst(pop, look.Glow.WithAlpha(0.8f), look.Core.WithAlpha(0.8f), 1, look.Size * 2.4f, 0.0f, 0.0f, 0.12f);
    // Turns the preset's shrinking around: the single motionless particle swells from 40% to full
    // size while it fades.
    pop.SizeOverLifetime.Start = 0.4f;
    pop.SizeOverLifetime.End = 1.0f;
}

void BuildHit(const ShotLook& look, EffectDescription& d, Engine::GameObject& root) {
    ParticleSystem& hit = *AddSystem(root, d);
    int count = look.Kind == Style::Electric ? 22 : 16;
    Burst(hit, look.Core, look.Glow, count, look.Size * 0.6f, 1.5f, look.Kind == Style::Electric ? 5.0f : 3.5f, 0.4f);
    hit.Shape.ShapeType = Engine::ParticleSystemShapeType::Sphere;
    hit.Shape.Radius = look.Size * 0.3f;
    hit.Main.GravityModifier = look.Kind == Style::Shard ? 0.8f : 0.3f;
    d.Main = &hit;
    ParticleSystem& puff = *AddSystem(Child(root, "Puff"), d);
    Burst(puff, look.Glow.WithAlpha(0.7f), look.Trail.WithAlpha(0.5f), 4, look.Size * 2.0f, 0.2f, 0.6f, 0.35f);
    puff.SizeOverLifetime.Start = 0.5f;
    puff.SizeOverLifetime.End = 1.2f;
}

} // namespace

EffectDescription BuildProjectileEffect(ProjectileType type, ProjectilePart part, Engine::GameObject& root) {
    const ShotLook& look = ShotLookOf(type);
    EffectDescription d;
    switch (part) {
    case ProjectilePart::Projectile: BuildShot(look, d, root); break;
    case ProjectilePart::Flash: BuildFlash(look, d, root); break;
    case ProjectilePart::Hit: BuildHit(look, d, root); break;
    }
    return d;
}

EffectDescription BuildOrbEffect(OrbType type, OrbPart part, Engine::GameObject& root) {
    const OrbLook& look = OrbLookOf(type);
    EffectDescription d;
    switch (part) {
    case OrbPart::Charge: {
        // Motes drawn in towards the orb while it charges.
        ParticleSystem& charge = *AddSystem(root, d);
        Glow(charge, look.Core, look.Glow, 0.12f, 40.0f);
        charge.Shape.Radius = 0.6f;
        // A speed of 1.8 over 0.25 to 0.35 seconds covers 0.45 to 0.63 units, so motes starting at
        // the 0.6 rim end close to the centre. Radius, speed and lifetime have to change together
        // to keep that.
        charge.Main.StartSpeed = -1.8f;
        charge.Main.StartLifetime = Engine::MinMaxCurve(0.25f, 0.35f);
        charge.SizeOverLifetime.Start = 0.4f;
        charge.SizeOverLifetime.End = 1.0f;
        d.Main = &charge;
        break;
    }
    case OrbPart::Sphere: {
        ParticleSystem& sphere = *AddSystem(root, d);
        Glow(sphere, look.Core, look.Glow, 0.5f, 40.0f);
        d.Main = &sphere;
        ParticleSystem& shell = *AddSystem(Child(root, "Shell"), d);
        Glow(shell, look.Glow.WithAlpha(0.5f), look.Glow.WithAlpha(0.2f), 0.9f, 14.0f);
        break;
    }
    case OrbPart::Nova: {
        // The release: a ring of sparks thrown outwards and one flash.
        ParticleSystem& nova = *AddSystem(root, d);
        Burst(nova, look.Core, look.Glow, 28, 0.25f, 3.0f, 5.0f, 0.45f);
        // A circle emits within one plane, which makes the 28 sparks spread as a ring instead of a
        // ball.
        nova.Shape.ShapeType = Engine::ParticleSystemShapeType::Circle;
        nova.Shape.Radius = 0.2f;
        d.Main = &nova;
        ParticleSystem& flash = *AddSystem(Child(root, "Flash"), d);
        Burst(flash, look.Core.WithAlpha(0.9f), look.Glow.WithAlpha(0.6f), 1, 1.6f, 0.0f, 0.0f, 0.25f);
        flash.SizeOverLifetime.Start = 0.3f;
        flash.SizeOverLifetime.End = 1.0f;
        break;
    }
    }
    return d;
}

} // namespace Game
