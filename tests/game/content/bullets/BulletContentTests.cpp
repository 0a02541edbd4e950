/*
 * Checks the bullets, their hit sound and the particle effects of the game scene, from the setup
 * of the pools to a complete shot. The fixture builds the main scene, which brings up the pools
 * reached through Instance. Objects are taken with Pool().Get, and effects go back to their pool
 * by themselves once they have played. The layer test settles which sides can touch, and the last
 * test flies a bullet into a trigger and follows the explosion until it is back in its pool.
 */
#include "game/content/bullets/BulletContent.h"

#include "engine/app/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Wav.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneManager.h"
#include "game/run/pools/CombatLayers.h"
#include "game/content/bullets/HitSound.h"
#include "game/content/main/MainScene.h"
#include "game/run/pools/Bullet.h"
#include "game/run/pools/BulletPool.h"
#include "game/run/pools/ParticlePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace Game;
using Engine::Vector3;

namespace {

// The game scene as the app builds it: the pools stand under the context.
class BulletContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainScene::Build(Engine::SceneManager::GetActiveScene());
        root = Engine::GameObject::Find(MainScene::ContextName);
        ASSERT_NE(root, nullptr);
    }
    // Resources are reached through static calls and outlive a single test, so they are reset
    // here. The runtime member still exists at this point, since the fixture is destroyed after
    // TearDown.
    void TearDown() override { Engine::Resources::Reset(); }

    Engine::Runtime runtime;
    Engine::GameObject* root = nullptr;
};

// A gate's trigger: it stops every bullet that enters.
class Gate : public Engine::Behaviour<Gate> {
public:
    void OnTriggerEnter(Engine::Collider& other) override {
        // The tag is the condition for the cast-free access: an object tagged Bullet has to carry
        // a Bullet component, because the pointer is used at once.
        if (other.CompareTag("Bullet")) other.GetComponent<Bullet>()->Stop();
    }
};

} // namespace

TEST_F(BulletContentTest, MainHoldsTheBulletPoolAndTheThreeParticlePools) {
    ASSERT_NE(BulletPool::Instance(), nullptr);
    ASSERT_NE(BloodPool::Instance(), nullptr);
    ASSERT_NE(ExplosionPool::Instance(), nullptr);
    ASSERT_NE(ParticlePool::Instance(), nullptr);
    EXPECT_EQ(BulletPool::Instance()->GetGameObject().Parent(), root);
    // The pool limits are part of the scene's setup, so changing them there means changing them
    // here.
    EXPECT_EQ(BulletPool::Instance()->_maxPoolSize, 64);
    EXPECT_EQ(BloodPool::Instance()->_maxPoolSize, 10);
    // Three separate pools of three different effects.
    EXPECT_NE(static_cast<ParticlePool*>(BloodPool::Instance()), ParticlePool::Instance());
    EXPECT_NE(BloodPool::Instance()->_template, ExplosionPool::Instance()->_template);
    EXPECT_NE(ParticlePool::Instance()->_template, ExplosionPool::Instance()->_template);
}

TEST_F(BulletContentTest, TheBulletIsATaggedTriggerSphereWithTwoLooksAndAHitSound) {
    // Taken from the pool rather than from the template, so the checks apply to the object that
    // gets fired.
    Bullet* bullet = BulletPool::Instance()->Pool().Get();
    Engine::GameObject& object = bullet->GetGameObject();
    EXPECT_TRUE(object.CompareTag("Bullet"));
    auto* sphere = object.GetComponent<Engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->IsTrigger());
    EXPECT_GT(sphere->Radius(), 0.0f);
    ASSERT_NE(object.GetComponent<Engine::Rigidbody>(), nullptr);
    // A kinematic body is moved by code instead of forces, and as a trigger the sphere reports
    // overlaps without pushing anything away.
    EXPECT_TRUE(object.GetComponent<Engine::Rigidbody>()->IsKinematic());

    ASSERT_NE(bullet->_renderer.Get(), nullptr);
    bullet->AllyBullet();
    // Kept by value, because EnemyBullet below changes the look and layer of this same object.
    const Engine::Color ally = bullet->_renderer->SharedMaterial()->GetColor();
    EXPECT_EQ(object.Layer(), CombatLayers::GoodMonsters);
    bullet->EnemyBullet();
    const Engine::Color enemy = bullet->_renderer->SharedMaterial()->GetColor();
    EXPECT_EQ(object.Layer(), CombatLayers::BadMonsters);
    EXPECT_NE(ally, enemy);
    EXPECT_GT(enemy.r, enemy.g); // the enemy's shots are red

    ASSERT_NE(bullet->_monsterDamageAudioSource.Get(), nullptr);
    EXPECT_FALSE(bullet->_monsterDamageAudioSource->PlayOnAwake); // silent until it hits
    const auto& clip = bullet->_monsterDamageAudioSource->Clip();
    ASSERT_NE(clip, nullptr);
    // The source has to play the resource registered under HitSoundPath, not a separate clip of
    // its own.
    EXPECT_EQ(clip, Engine::Resources::Load<Engine::AudioClip>(BulletContent::HitSoundPath));
}

TEST(HitSoundTest, IsAShortAudibleMonoWav) {
    // The sound is generated as WAV data and read back by the engine's decoder, so generator and
    // decoder must agree on the format.
    const auto wav = Engine::DecodeWav(SynthesizeHitSoundWav());
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->Channels, 1);
    EXPECT_GT(wav->Duration(), 0.05);
    EXPECT_LT(wav->Duration(), 0.3);
    float peak = 0.0f;
    // The peak is the largest absolute sample. Above 0.3 the sound can be heard, and up to 1 it
    // stays within full scale.
    for (float sample : wav->Samples) peak = std::max(peak, std::fabs(sample));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_LT(std::fabs(wav->Samples.front()), 0.05f); // no click at the start
}

TEST_F(BulletContentTest, EachSideShootsThroughItsOwnMonstersAndMeetsTheOther) {
    using L = CombatLayers;
    // True means the pair is ignored. Each side ignores itself, but the two sides meet, and the
    // good side also meets layer 0.
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(L::GoodMonsters, L::GoodMonsters));
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(L::BadMonsters, L::BadMonsters));
    EXPECT_FALSE(Engine::Physics::GetIgnoreLayerCollision(L::GoodMonsters, L::BadMonsters));
    EXPECT_FALSE(Engine::Physics::GetIgnoreLayerCollision(L::GoodMonsters, 0));
    // The layer names must resolve to the same numbers as the constants, or lookups by name would
    // use other layers than the bullets do.
    EXPECT_EQ(Engine::LayerMask::NameToLayer("GoodMonsters"), L::GoodMonsters);
    EXPECT_EQ(Engine::LayerMask::NameToLayer("BadMonsters"), L::BadMonsters);
}

TEST_F(BulletContentTest, EveryEffectIsAOneShotThatPlaysWhenTakenAndComesBackByItself) {
    // The casts give the list a single element type, which a braced list in a range-based for
    // needs.
    for (ParticlePool* pool : {static_cast<ParticlePool*>(BloodPool::Instance()),
                               static_cast<ParticlePool*>(ExplosionPool::Instance()), ParticlePool::Instance()}) {
        SCOPED_TRACE(pool->GetGameObject().Name());
        Engine::ParticleSystem* effect = pool->Pool().Get();
        // A looping effect would not end by itself, so it would not come back to the pool.
        EXPECT_FALSE(effect->Main.Looping);
        runtime.RunFrame();
        EXPECT_GT(effect->ParticleCount(), 0);
        runtime.RunFrames(90); // every effect is over within a second and a half
        EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
        // Exactly one instance was taken, so exactly one must lie inactive in the pool.
        EXPECT_EQ(pool->Pool().CountInactive(), 1);
    }
}

TEST_F(BulletContentTest, AShotIntoAGateExplodesThereOnceAndTheEffectReturns) {
    // Starts capturing before the shot, so errors logged along the way are there for the check at
    // the end.
    Engine::LogCapture log;
    Engine::GameObject* gate = Engine::GameObject::Create("Gate");
    gate->GetTransform().SetPosition(Vector3(0.0f, 1.0f, 5.0f));
    gate->AddComponent<Engine::BoxCollider>()->SetTrigger(true);
    gate->AddComponent<Gate>();

    Bullet* bullet = BulletPool::Instance()->Pool().Get();
    bullet->AllyBullet();
    // The bullet starts at the gate's height, y = 1, and flies along z, so the gate at z = 5 lies
    // straight ahead.
    bullet->Setup(8.0f, 14.0f, Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), Bullet::Speed);
    // The limit of 30 frames ends the loop even for a bullet that never stops; the next check then
    // fails instead of the test hanging.
    for (int frame = 0; frame < 30 && bullet->IsInFlight(); ++frame) runtime.RunFrame();
    EXPECT_FALSE(bullet->IsInFlight());
    EXPECT_LT(bullet->GetTransform().Position().z, 5.0f); // ended at the gate, not at its range
    auto& explosions = ExplosionPool::Instance()->Pool();
    EXPECT_EQ(explosions.CountActive(), 1);
    runtime.RunFrames(90);
    EXPECT_EQ(explosions.CountActive(), 0);
    // None active and one inactive means the pool holds a single instance, so no second explosion
    // was created for this shot.
    EXPECT_EQ(explosions.CountInactive(), 1);
    // The context's own complaints (no authored settings here) are not the shot's.
    for (const std::string& error : log.Messages(Engine::LogType::Error))
        if (error.find("Settings") == std::string::npos) ADD_FAILURE() << error;
}
