/*
 * Checks the bullet pool inside a shared test scene: how a bullet is created from the template,
 * how many are kept after they return, and what happens with a template that has no bullet
 * component. Bullets are taken straight from the pool or fired through the scene, then given back
 * with Release or Stop.
 */
#include "game/run/pools/BulletPool.h"

#include "tests/game/run/pools/PoolsTestScene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Game;

namespace {

class BulletPoolTest : public ::testing::Test {
protected:
    Tests::PoolsTestScene scene;
};

} // namespace

TEST_F(BulletPoolTest, IsTheSceneInstanceAndMakesBulletsInactiveUnderItself) {
    EXPECT_EQ(BulletPool::Instance(), scene.Bullets);
    Bullet* bullet = scene.Bullets->Pool().Get();
    EXPECT_TRUE(bullet->GetGameObject().ActiveSelf());
    EXPECT_TRUE(bullet->IsInFlight());
    EXPECT_EQ(bullet->GetGameObject().Parent(), &scene.Bullets->GetGameObject());
    EXPECT_EQ(bullet->Pool(), &scene.Bullets->Pool());
    EXPECT_TRUE(bullet->CompareTag("Bullet"));
    EXPECT_FALSE(scene.BulletTemplate->ActiveSelf()); // the template itself stays untouched
}

TEST_F(BulletPoolTest, KeepsAtMost64BulletsAndReusesThemOnceWarm) {
    std::vector<Bullet*> taken;
    // Speed 0 keeps the bullets in flight, so the 70 are out at once and the pool has to exceed
    // its maximum.
    for (int i = 0; i < 70; ++i) taken.push_back(scene.Fire({0, 0, 0}, {0, 0, 1}, 0.0f, 100.0f));
    EXPECT_EQ(scene.Bullets->Pool().CountAll(), 70);
    for (Bullet* bullet : taken) bullet->Release();
    EXPECT_EQ(scene.Bullets->Pool().CountInactive(), 64);
    EXPECT_EQ(scene.Bullets->Pool().CountAll(), 64);
    // The surplus objects are counted as children after a frame has run, which gives their removal
    // time to take effect.
    scene.Runtime.RunFrame();
    EXPECT_EQ(scene.ChildCount(*scene.Bullets), 64); // the six returned beyond the maximum are gone

    // Warm: a full volley of 64 and its return make no new bullet.
    taken.clear();
    for (int i = 0; i < 64; ++i) taken.push_back(scene.Fire({0, 0, 0}, {0, 0, 1}, 0.0f, 100.0f));
    for (Bullet* bullet : taken) bullet->Stop();
    EXPECT_EQ(scene.Bullets->Pool().CountAll(), 64);
    EXPECT_EQ(scene.ChildCount(*scene.Bullets), 64);
}

TEST_F(BulletPoolTest, ABulletTemplateWithoutABulletIsRefusedByName) {
    Engine::GameObject* plain = Engine::GameObject::Create("NotABullet");
    plain->SetActive(false);
    // The deleter does nothing because the object belongs to the scene, and the pointer must not
    // delete it a second time.
    scene.Bullets->_template = std::shared_ptr<Engine::GameObject>(plain, [](Engine::GameObject*) {});
    try {
        scene.Bullets->Pool().Get();
        FAIL() << "expected a refusal";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("\"NotABullet\" has no Bullet"), std::string::npos) << error.what();
    }
}
