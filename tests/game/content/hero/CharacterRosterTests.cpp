/*
 * Checks that the characters named in the authored settings can be loaded, shown and made to hold
 * their gun. Templates are registered, loaded by path, instantiated and activated, and the
 * character view on the copy is then asked for its parts. SnapGun and UnSnapGun switch the left
 * hand's limb solver on and off through its weights. The second test runs frames after snapping
 * and measures how much closer the hand comes to the grip.
 */
#include "engine/animation/LimbIK.h"
#include "engine/app/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/hero/CharacterRoster.h"
#include "game/content/hero/HeroContent.h"
#include "game/content/monsters/RigRenderer.h"
#include "game/run/guns/GunView.h"
#include "game/run/hero/CharacterView.h"
#include "game/shell/settings/features/CharactersSettings.h"
#include "game/shell/utils/GunIK.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

struct CharacterRosterTest : ::testing::Test {
    // Only the runtime is shared; each test registers the hero assets itself before loading a
    // template.
    Engine::Runtime runtime;
};

} // namespace

TEST_F(CharacterRosterTest, EveryCharacterFileNamesATemplateWithHairAHatRootAndAGunItsHandCanHold) {
    HeroContent::RegisterAssets();
    Settings::SettingsReport report;
    auto settings = SettingsTest::LoadOne<CharactersSettings>(SettingsTest::AuthoredSettings(), report);
    ASSERT_FALSE(report.HasErrors()) << report.ErrorText();
    // The loop below would pass on an empty list, so the number of skins is fixed first and has to
    // follow the settings.
    ASSERT_EQ(settings->TotalSkins(), 6);
    for (const auto& skin : settings->Skins) {
        const auto path = skin->LoadablePrefab().GetAssetPath();
        ASSERT_TRUE(path) << skin->Name();
        auto prefab = Engine::Resources::Load<Engine::GameObject>(*path);
        ASSERT_NE(prefab, nullptr) << *path;
        Engine::GameObject* character = Engine::Object::Instantiate(*prefab);
        // Done before the view is used, because the hair checks below rely on the state the view
        // has after waking up.
        character->SetActive(true);
        auto* view = character->GetComponent<CharacterView>();
        ASSERT_NE(view, nullptr) << skin->Name();
        EXPECT_NE(dynamic_cast<RigRenderer*>(view->Renderer()), nullptr);
        EXPECT_NE(view->ClipPlayer(), nullptr);
        ASSERT_NE(view->HatRootTransform(), nullptr);
        EXPECT_GT(view->HatRootTransform()->Position().y, 1.8f) << skin->Name(); // on top of the head
        // Hair: all hidden at wake-up, one shown per style asked for.
        ASSERT_GE(view->_hairData.size(), 4u) << skin->Name();
        for (const HairData& hair : view->_hairData) EXPECT_FALSE(hair.HairObject.Get()->ActiveSelf());
        // Asking for a style must pick the matching hair object, here the one named HairFull,
        // which becomes the active hair.
        view->SetHairMesh(SkinHairStyle::Full);
        ASSERT_NE(view->ActiveHair(), nullptr);
        EXPECT_EQ(view->ActiveHair()->Name(), "HairFull");
        // The gun and the left hand's solver, released until snapped.
        auto guns = character->GetComponentsInChildren<GunView>();
        ASSERT_EQ(guns.size(), 1u);
        EXPECT_TRUE(guns[0]->IsCharacterGun());
        ASSERT_NE(view->_gunIK.Get(), nullptr) << skin->Name();
        ASSERT_EQ(view->_gunIK.Get()->_limbIkList.size(), 1u);
        Engine::LimbIK* ik = view->_gunIK.Get()->_limbIkList[0].Get();
        ASSERT_NE(ik, nullptr);
        EXPECT_EQ(ik->PositionWeight, 0.0f);
        // The solver's target sits below the gun in the hierarchy, so the hand's goal moves along
        // with the gun.
        EXPECT_TRUE(ik->Target.Get()->IsChildOf(guns[0]->GetTransform()));
        view->SnapGun();
        // The weight goes from 0, where the solver has no effect on position, to 1, where it
        // applies in full.
        EXPECT_EQ(ik->PositionWeight, 1.0f);
        view->UnSnapGun();
        EXPECT_EQ(ik->RotationWeight, 0.0f);
    }
}

TEST_F(CharacterRosterTest, TheSnappedHandReachesTheGunsGrip) {
    HeroContent::RegisterAssets();
    auto prefab = Engine::Resources::Load<Engine::GameObject>("Characters/Girl");
    ASSERT_NE(prefab, nullptr);
    Engine::GameObject* character = Engine::Object::Instantiate(*prefab);
    character->SetActive(true);
    auto* view = character->GetComponent<CharacterView>();
    Engine::LimbIK* ik = view->_gunIK.Get()->_limbIkList[0].Get();
    // Measured while the solver is still released, so this is the distance the unaided pose leaves
    // between hand and grip.
    const float before = glm::length(ik->End.Get()->Position() - ik->Target.Get()->Position());
    view->SnapGun();
    // Frames have to run between snapping and measuring to let the solver move the arm.
    runtime.RunFrames(2);
    // The gap must shrink by more than a fifth: a distance of 0.5 before has to end below 0.4.
    const float after = glm::length(ik->End.Get()->Position() - ik->Target.Get()->Position());
    // The hanging gun arm holds the grip beyond the left arm's reach: the hand goes as far as it can.
    EXPECT_LT(after, before * 0.8f) << before;
}
