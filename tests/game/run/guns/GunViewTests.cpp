/*
 * Checks how a gun finds the monster carrying it and how snapping turns the gun's pivot to that
 * monster's forward. The owner is looked up as frames run, so the fixture runs one before a test
 * starts. StartSnap turns the pivot over the following frames, and StopSnap puts the old direction
 * back at once.
 */
#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/run/guns/GunView.h"
#include "game/run/monsters/MonsterEvolutionView.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

// An evolution turned to face +x, carrying a gun on a pivot that faces +z.
class GunViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = Engine::GameObject::Create("Evolution");
        owner->AddComponent<MonsterEvolutionView>();
        pivot = Engine::GameObject::Create("Mount", &owner->GetTransform());
        gun = Engine::GameObject::Create("Gun", &pivot->GetTransform())->AddComponent<GunView>();
        owner->GetTransform().SetForward(Engine::Vector3(1.0f, 0.0f, 0.0f));
        // Set after the owner's turn, because turning a parent carries its children along; in the
        // other order the pivot would not end up facing +z.
        pivot->GetTransform().SetForward(Engine::Vector3(0.0f, 0.0f, 1.0f));
        runtime.RunFrame();
    }
    Engine::Runtime runtime;
    Engine::GameObject* owner = nullptr;
    Engine::GameObject* pivot = nullptr;
    GunView* gun = nullptr;
};

} // namespace

TEST_F(GunViewTest, FindsTheEvolutionThatCarriesIt) {
    EXPECT_TRUE(gun->IsGunActive);
    EXPECT_EQ(gun->GunParent(), &pivot->GetTransform());
    EXPECT_EQ(gun->GunParentMonster.Get(), &owner->GetTransform());
    // A character gun looks for the hero, not a monster.
    auto* characterGun = Engine::GameObject::Create("CharacterGun", &pivot->GetTransform())->AddComponent<GunView>();
    characterGun->_isCharacterGun = true;
    runtime.RunFrame();
    // It hangs under the same evolution as the first gun, so the empty handle comes from the flag
    // and not from a missing monster.
    EXPECT_EQ(characterGun->GunParentMonster.Get(), nullptr);
}

TEST_F(GunViewTest, SnappingTurnsThePivotAndStopSnapTurnsItBack) {
    // A stop without a start must not write back a direction that was not saved.
    gun->StopSnap(); // not snapped: nothing changes
    EXPECT_NEAR(pivot->GetTransform().Forward().z, 1.0f, 1e-4f);
    gun->StartSnap();
    runtime.RunFrames(60);
    EXPECT_NEAR(pivot->GetTransform().Forward().x, 1.0f, 1e-2f);
    gun->StopSnap();
    EXPECT_NEAR(pivot->GetTransform().Forward().z, 1.0f, 1e-4f);
    EXPECT_FALSE(gun->IsSnapped());
}

TEST_F(GunViewTest, ASnappedGunWithoutItsOwnerDoesNotTurn) {
    // Without an owner there is no forward to turn to, so the pivot keeps its own.
    gun->GunParentMonster = {};
    gun->StartSnap();
    runtime.RunFrames(10);
    EXPECT_NEAR(pivot->GetTransform().Forward().z, 1.0f, 1e-4f);
}
