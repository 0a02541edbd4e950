/*
 * Follows a bullet from being fired to its single end, which is either Stop, leaving an explosion,
 * or Release, leaving none. Bullets come from the pools of a shared test scene, and frames are run
 * to let them fly or touch triggers. Two small behaviours act as receivers: one stops bullets, the
 * other takes their damage. Much of the checking is done on pool counts and logged warnings, which
 * reveal an effect made twice or a bullet returned twice.
 */
#include "game/run/pools/Bullet.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"
#include "tests/game/run/pools/PoolsTestScene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Game;
using Engine::Vector3;

namespace {

class BulletTest : public ::testing::Test {
protected:
    // Frames run until the bullet has ended, or -1 when it is still in flight after max frames.
    int FramesUntilStopped(Bullet* bullet, int max) {
        // Counting starts at 1 so that the result is the number of frames run, including the one
        // in which the bullet ended.
        for (int frame = 1; frame <= max; ++frame) {
            scene.Runtime.RunFrame();
            if (!bullet->IsInFlight()) return frame;
        }
        return -1;
    }

    Tests::PoolsTestScene scene;
};

// Stands in for a gate or a wall: every bullet that enters is stopped.
class StopsBullets : public Engine::Behaviour<StopsBullets> {
public:
    int Contacts = 0;
    void OnTriggerEnter(Engine::Collider& other) override {
        if (!other.CompareTag("Bullet")) return;
        ++Contacts;
        // Stops the bullet without asking whether it is still in flight, so a repeated contact
        // puts Stop's own guard to the test.
        other.GetComponent<Bullet>()->Stop();
    }
};

// Stands in for a monster's controller: a bullet still in flight deals its damage, plays its
// hit sound and goes back to the pool without an explosion.
class TakesBullets : public Engine::Behaviour<TakesBullets> {
public:
    float Damage = 0.0f;
    int Hits = 0;
    void OnTriggerEnter(Engine::Collider& other) override {
        Bullet* bullet = other.GetComponent<Bullet>();
        if (!bullet || !bullet->IsInFlight()) return;
        ++Hits;
        // Damage and sound come before Release, because after it the bullet is back in the pool
        // and may be handed out again.
        Damage += bullet->Damage();
        bullet->PlayDamageSfx();
        bullet->Release();
    }
};

template <class T>
T* Trigger(const char* name, Vector3 position) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    // Positioned before the collider is added, so the trigger starts out where the test wants it.
    object->GetTransform().SetPosition(position);
    object->AddComponent<Engine::BoxCollider>()->SetTrigger(true);
    return object->AddComponent<T>();
}

} // namespace

TEST_F(BulletTest, FliesItsRangeInScaledTime) {
    struct Case {
        const char* name;
        float timeScale;
        float speed;
        float range;
        float seconds; // real time until it stops; negative: it never does
    };
    // The seconds are range / (speed * time scale): 15 / 4 = 3.75, and 7.5 at half speed. The
    // squad row's 0.56 is 14 / 25, so it has to change together with Bullet::Speed.
    const Case cases[] = {
        {"enemy shot", 1.0f, 4.0f, 15.0f, 3.75f},
        {"squad shot", 1.0f, Bullet::Speed, 14.0f, 0.56f},
        {"half speed time", 0.5f, 4.0f, 15.0f, 7.5f},
        {"frozen time", 0.0f, 4.0f, 15.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Time::SetTimeScale(c.timeScale);
        const Vector3 start(1.0f, 0.5f, -2.0f);
        Bullet* bullet = scene.Fire(start, Vector3(0.0f, 0.0f, 2.0f), c.speed, c.range);
        // Well above the slowest row that ends, 7.5 s or 450 frames, so -1 really means that the
        // bullet did not stop.
        const int maxFrames = 1000;
        const int frames = FramesUntilStopped(bullet, maxFrames);
        if (c.seconds < 0.0f) {
            EXPECT_EQ(frames, -1);
            // Exact equality is right here: with time frozen, no step is added to the position.
            EXPECT_EQ(bullet->GetTransform().Position(), start);
            // Ended by hand, since this bullet would otherwise stay in flight.
            bullet->Stop();
        } else {
            // One frame of slack either side for rounding in the summed steps.
            const float expected = c.seconds * 60.0f;
            // The bullet ends in the first frame that uses up the range, hence the rounding up:
            // 0.56 s is 33.6 frames, so about 34.
            EXPECT_NEAR(static_cast<float>(frames), std::ceil(expected), 1.0f);
            // It ended where the range ran out (within one frame's step).
            const Vector3 end = start + Vector3(0.0f, 0.0f, c.range);
            EXPECT_NEAR(bullet->GetTransform().Position().z, end.z, c.speed * c.timeScale / 60.0f + 1e-3f);
        }
    }
}

TEST_F(BulletTest, SetupNormalisesTheDirectionAndFacesIt) {
    // The direction has length 5, so normalising gives 3 / 5 = 0.6 and 4 / 5 = 0.8.
    Bullet* bullet = scene.Fire(Vector3(0.0f), Vector3(3.0f, 0.0f, 4.0f), 10.0f, 100.0f, 0.5f);
    EXPECT_FLOAT_EQ(bullet->Damage(), 0.5f);
    EXPECT_NEAR(bullet->Direction().x, 0.6f, 1e-6f);
    EXPECT_NEAR(bullet->Direction().z, 0.8f, 1e-6f);
    EXPECT_NEAR(bullet->GetTransform().Forward().x, 0.6f, 1e-5f);
    EXPECT_NEAR(bullet->GetTransform().Forward().z, 0.8f, 1e-5f);
    scene.Runtime.RunFrames(6);
    EXPECT_NEAR(bullet->GetTransform().Position().x, 0.6f, 1e-4f); // 10 units/s for 0.1 s
    EXPECT_NEAR(bullet->GetTransform().Position().z, 0.8f, 1e-4f);
}

TEST_F(BulletTest, ZeroDirectionStaysInPlaceAndStopsAtOnceOnlyWithoutRange) {
    // A direction this short counts as zero and is not blown up to unit length. At speed 25 a
    // range of 5 would last 0.2 s, yet the bullet is still in flight after two seconds, so range
    // is used up by actual movement and not by time.
    Bullet* waiting = scene.Fire(Vector3(2.0f, 0.0f, 0.0f), Vector3(1e-6f, 0.0f, 0.0f), 25.0f, 5.0f);
    Bullet* spent = scene.Fire(Vector3(4.0f, 0.0f, 0.0f), Vector3(0.0f), 25.0f, 0.0f);
    EXPECT_EQ(waiting->Direction(), Vector3(0.0f));
    scene.Runtime.RunFrame();
    EXPECT_FALSE(spent->IsInFlight());
    scene.Runtime.RunFrames(120);
    EXPECT_TRUE(waiting->IsInFlight());
    EXPECT_EQ(waiting->GetTransform().Position(), Vector3(2.0f, 0.0f, 0.0f));
}

TEST_F(BulletTest, StopLeavesOneExplosionWhereTheBulletWasAndReturnsIt) {
    // Speed 0 pins the bullet to its start, so the explosion's position can be compared exactly.
    Bullet* bullet = scene.Fire(Vector3(0.0f, 1.0f, 7.0f), Vector3(0, 0, 1), 0.0f, 10.0f);
    bullet->Stop();
    EXPECT_FALSE(bullet->GetGameObject().ActiveSelf());
    EXPECT_EQ(scene.Bullets->Pool().CountInactive(), 1);
    // Has to hold before the loop below, which would pass without checking anything if no effect
    // were active.
    ASSERT_EQ(scene.Explosions->Pool().CountActive(), 1);
    EXPECT_EQ(scene.Blood->Pool().CountActive(), 0);
    // The effect is the one child of the explosion pool that is active.
    for (const auto& child : scene.Explosions->GetGameObject().Children())
        if (child->ActiveSelf()) {
            EXPECT_EQ(child->GetTransform().Position(), Vector3(0.0f, 1.0f, 7.0f));
        }
}

TEST_F(BulletTest, EndsOncePerFlightWhateverEndsItAgainInTheSameStep) {
    Engine::LogCapture log;
    Bullet* stopped = scene.Fire(Vector3(0.0f), Vector3(0, 0, 1), 0.0f, 10.0f);
    Bullet* released = scene.Fire(Vector3(0.0f), Vector3(0, 0, 1), 0.0f, 10.0f);
    stopped->Stop();
    stopped->Stop();
    // Release reports whether this call ended the flight: false here after Stop, true below for
    // the bullet still flying.
    EXPECT_FALSE(stopped->Release());
    EXPECT_TRUE(released->Release());
    // A Stop after Release must leave no explosion, or the count below would be 2.
    released->Stop();
    EXPECT_FALSE(released->Release());

    EXPECT_EQ(scene.Explosions->Pool().CountActive(), 1); // only the first Stop of the first bullet
    EXPECT_EQ(scene.Bullets->Pool().CountInactive(), 2);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 0); // no double return reached the pool
}

// Uses a new scene for each case in place of the fixture's, so the pool counts start from zero
// every time.
TEST(BulletContactsTest, TwoContactsInOneStepGiveOneExplosionOrOneDamageAndOneReturn) {
    enum class Second { Wall, Monster, SecondReceiverOnTheGate };
    struct Case {
        const char* name;
        Second second;
    };
    for (const Case c : {Case{"gate and wall", Second::Wall}, Case{"gate and monster", Second::Monster},
                         Case{"two receivers on one gate", Second::SecondReceiverOnTheGate}}) {
        SCOPED_TRACE(c.name);
        // Created before the scene, so it also captures what is logged while the scene is set up
        // and torn down.
        Engine::LogCapture log;
        Tests::PoolsTestScene local;
        // Two triggers overlapping where the bullet stands: both contacts start in its first step.
        auto* gate = Trigger<StopsBullets>("gate", Vector3(0.0f, 0.0f, 5.0f));
        StopsBullets* wall = nullptr;
        TakesBullets* monster = nullptr;
        switch (c.second) {
        case Second::Wall: wall = Trigger<StopsBullets>("wall", Vector3(0.0f, 0.0f, 5.2f)); break;
        case Second::Monster:
            monster = Trigger<TakesBullets>("monster", Vector3(0.0f, 0.0f, 5.2f));
            // Kinematic, so that gravity does not carry the monster away from the bullet.
            monster->GetGameObject().AddComponent<Engine::Rigidbody>()->SetKinematic(true);
            break;
        case Second::SecondReceiverOnTheGate:
            // The same contact reaches both components, after the first has stopped the bullet.
            wall = gate->GetGameObject().AddComponent<StopsBullets>();
            break;
        }
        // Standing still at 5.1, between the trigger centres at 5.0 and 5.2, the bullet stays
        // within reach of both.
        Bullet* bullet = local.Fire(Vector3(0.0f, 0.0f, 5.1f), Vector3(0, 0, 1), 0.0f, 100.0f, 3.0f);
        for (int frame = 0; frame < 5; ++frame) local.Runtime.RunFrame();

        EXPECT_FALSE(bullet->IsInFlight());
        EXPECT_EQ(local.Bullets->Pool().CountInactive(), 1);
        // An explosion may have finished and gone back within the five frames, so the inactive
        // ones are counted too.
        const int explosions = local.Explosions->Pool().CountActive() + local.Explosions->Pool().CountInactive();
        const int hits = monster ? monster->Hits : 0;
        // The order of the contacts is left open. If the gate comes first there is one explosion
        // and no hit; if the monster comes first there is one hit and no explosion. The sum is 1
        // either way.
        EXPECT_EQ(explosions + hits, 1);
        if (monster && hits == 1) {
            EXPECT_FLOAT_EQ(monster->Damage, 3.0f);
        }
        // A lower bound, because the second contact may still be delivered or may be dropped once
        // the bullet is inactive.
        EXPECT_GE(gate->Contacts + (wall ? wall->Contacts : 0) + hits, 1);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 0);
        EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
    }
}

TEST_F(BulletTest, AnInactiveBulletNeitherMovesNorReacts) {
    Bullet* bullet = scene.Fire(Vector3(0.0f), Vector3(0, 0, 1), 25.0f, 100.0f);
    ASSERT_TRUE(bullet->Release());
    const Vector3 where = bullet->GetTransform().Position();
    // Half a second at speed 25 would be 12.5 units, well within the range of 100, so a bullet
    // that still moved would show it.
    scene.Runtime.RunFrames(30);
    EXPECT_EQ(bullet->GetTransform().Position(), where);
    bullet->Stop();
    // CountAll covers active and idle effects, so zero means that not even one was created.
    EXPECT_EQ(scene.Explosions->Pool().CountAll(), 0);
}

TEST_F(BulletTest, EachTakeOfTheSharedPoolSetsLookAndLayerAnew) {
    Bullet* bullet = scene.Bullets->Pool().Get();
    // Dressed as an enemy first, so that a material or layer left over from this flight would show
    // after the second take.
    bullet->EnemyBullet();
    EXPECT_EQ(bullet->_renderer->SharedMaterial(), scene.Red);
    EXPECT_EQ(Engine::LayerMask::LayerToName(bullet->GetGameObject().Layer()), "BadMonsters");
    bullet->Release();

    Bullet* again = scene.Bullets->Pool().Get();
    ASSERT_EQ(again, bullet); // the same object, reused
    again->AllyBullet();
    EXPECT_EQ(again->_renderer->SharedMaterial(), scene.Ally);
    EXPECT_EQ(Engine::LayerMask::LayerToName(again->GetGameObject().Layer()), "GoodMonsters");
}

TEST_F(BulletTest, PlayDamageSfxPlaysTheHitSound) {
    Bullet* bullet = scene.Fire(Vector3(0.0f), Vector3(0, 0, 1), 0.0f, 100.0f);
    // Silent beforehand, which ties the sound to the call and not to the bullet being activated.
    EXPECT_FALSE(bullet->_monsterDamageAudioSource->IsPlaying());
    bullet->PlayDamageSfx();
    EXPECT_TRUE(bullet->_monsterDamageAudioSource->IsPlaying());
}
