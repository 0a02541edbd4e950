/*
 * Builds the particle effects of every projectile and orb type and checks what their users rely
 * on: nothing plays until told to, looping effects loop, and bursts end. Each test creates a bare
 * game object, lets a builder fill it, and reads the returned description of systems and trails.
 * The main system is then played and live particles are counted as the fixture's runtime advances
 * frames.
 */
#include "engine/app/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/monsters/MonsterEffects.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Game;
using Engine::ParticleSystem;

namespace {

class MonsterEffectsTest : public ::testing::Test {
protected:
    // Plays the effect's main system with its children for a while; true when particles showed.
    bool PlaysParticles(const EffectDescription& d) {
        d.Main->Play(true);
        // Six frames give the systems time to emit. The count is summed over all of them, so a
        // single emitting system is enough for true.
        for (int i = 0; i < 6; ++i) runtime.RunFrame();
        int live = 0;
        for (ParticleSystem* s : d.Systems) live += s->ParticleCount();
        return live > 0;
    }
    Engine::Runtime runtime;
};

// Checks the state a builder must leave behind: a main system that is also first in the list, and
// no system playing or set to start by itself. A failed ASSERT returns from this helper only, so
// the calling test still carries on.
void ExpectWaitsToBePlayed(const EffectDescription& d) {
    ASSERT_NE(d.Main, nullptr);
    ASSERT_FALSE(d.Systems.empty());
    EXPECT_EQ(d.Systems.front(), d.Main);
    for (ParticleSystem* s : d.Systems) {
        EXPECT_FALSE(s->Main.PlayOnAwake) << s->Name();
        EXPECT_FALSE(s->IsPlaying()) << s->Name();
    }
}

} // namespace

// Every projectile design's three effects: a looping shot whose trail is marked for detaching,
// and a flash and a hit that end by themselves.
TEST_F(MonsterEffectsTest, EveryProjectileTypeHasAShotAFlashAndAHit) {
    for (ProjectileType type : EnumMembers<ProjectileType>()) {
        // Adds the type to each failure message, since one test body runs for all of them.
        SCOPED_TRACE(ToString(type));
        Engine::GameObject* shot = Engine::GameObject::Create("Shot");
        EffectDescription d = BuildProjectileEffect(type, ProjectilePart::Projectile, *shot);
        ExpectWaitsToBePlayed(d);
        // The main system must sit on the very object that was passed in, not on a child of it.
        EXPECT_EQ(d.Main->GetGameObject().InstanceId(), shot->InstanceId());
        EXPECT_TRUE(d.Main->Main.Looping);
        // An ASSERT, because the next line reads the first trail.
        ASSERT_EQ(d.Trails.size(), 1u);
        Engine::GameObject* trail = d.Trails[0];
        EXPECT_TRUE(trail->GetTransform().IsChildOf(shot->GetTransform()));
        EXPECT_NE(trail->GetComponent<Engine::TrailRenderer>(), nullptr);
        // The view re-parents detachable particle systems, so a trail carries one.
        ASSERT_NE(trail->GetComponent<ParticleSystem>(), nullptr);
        // In world space, particles stay where they were emitted while the shot moves on, which is
        // what draws a trail. In local space they would be carried along with it.
        EXPECT_EQ(trail->GetComponent<ParticleSystem>()->Main.SimulationSpace,
                  Engine::ParticleSystemSimulationSpace::World);
        EXPECT_TRUE(PlaysParticles(d));

        for (ProjectilePart part : {ProjectilePart::Flash, ProjectilePart::Hit}) {
            Engine::GameObject* root = Engine::GameObject::Create("Burst");
            EffectDescription burst = BuildProjectileEffect(type, part, *root);
            ExpectWaitsToBePlayed(burst);
            EXPECT_TRUE(burst.Trails.empty());
            for (ParticleSystem* s : burst.Systems) EXPECT_FALSE(s->Main.Looping);
            EXPECT_TRUE(PlaysParticles(burst));
            // A one-shot runs out: nothing alive a second later.
            for (int i = 0; i < 60; ++i) runtime.RunFrame();
            for (ParticleSystem* s : burst.Systems) EXPECT_FALSE(s->IsAlive());
        }
    }
}

TEST_F(MonsterEffectsTest, EveryOrbTypeHasAChargeASphereAndANova) {
    for (OrbType type : EnumMembers<OrbType>()) {
        SCOPED_TRACE(ToString(type));
        for (OrbPart part : {OrbPart::Charge, OrbPart::Sphere, OrbPart::Nova}) {
            Engine::GameObject* root = Engine::GameObject::Create("Orb");
            EffectDescription d = BuildOrbEffect(type, part, *root);
            ExpectWaitsToBePlayed(d);
            EXPECT_TRUE(d.Trails.empty());
            // Charge and sphere must loop, while the nova is the one orb part that plays once.
            EXPECT_EQ(d.Main->Main.Looping, part != OrbPart::Nova);
            EXPECT_FLOAT_EQ(root->GetTransform().LocalScale().x, 1.0f); // the orb view reads its base scale
            EXPECT_TRUE(PlaysParticles(d));
        }
    }
}

TEST_F(MonsterEffectsTest, RefusesATypeThatNamesNoMember) {
    Engine::GameObject* root = Engine::GameObject::Create("Bad");
    // 40 and 9 are cast in as values that name no member. Both calls get the same root, so the
    // component count below covers both refusals.
    EXPECT_THROW(BuildProjectileEffect(static_cast<ProjectileType>(40), ProjectilePart::Hit, *root),
                 std::invalid_argument);
    EXPECT_THROW(BuildOrbEffect(static_cast<OrbType>(9), OrbPart::Nova, *root), std::invalid_argument);
    EXPECT_EQ(root->Components().size(), 1u); // nothing half-built: only its transform
}
