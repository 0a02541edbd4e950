/*
 * Checks the hero's rig from two sides: the object tree built for the boy and the animation clips
 * that move it. Clips address parts by name, so the first test builds the boy and looks up every
 * channel's part in his tree. The second registers the clips and compares their paths with the
 * text of the hero settings file, then loads each through the resources. A part or path renamed on
 * one side only fails here.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/app/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/hero/HeroRig.h"
#include "game/content/monsters/RigRenderer.h"
#include "game/run/guns/GunView.h"
#include "game/run/hero/CharacterView.h"
#include "game/shell/data/GameEnum.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace Game;

namespace {

struct HeroRigTest : ::testing::Test {
    Engine::Runtime runtime;
};

} // namespace

TEST_F(HeroRigTest, TheBoyHasHisPartsAndEveryClipMovesOnlyPartsHeHas) {
    Engine::GameObject* root = Engine::GameObject::Create("Boy");
    // The root stays inactive while parts and components are added, and is switched on only when
    // the rig is whole.
    root->SetActive(false);
    HeroRig::BuildBoy(*root);
    root->SetActive(true);
    auto* character = root->GetComponent<CharacterView>();
    ASSERT_NE(character, nullptr);
    EXPECT_NE(character->ClipPlayer(), nullptr);
    ASSERT_NE(character->HatRootTransform(), nullptr);
    auto* renderer = root->GetComponent<RigRenderer>();
    ASSERT_NE(renderer, nullptr);
    // A lower bound, so the boy may gain parts without a change here.
    EXPECT_GE(renderer->Parts().size(), 8u);
    auto guns = root->GetComponentsInChildren<GunView>();
    ASSERT_EQ(guns.size(), 1u);
    EXPECT_EQ(guns[0]->GetGunSize(), GunSize::Small);
    EXPECT_TRUE(guns[0]->IsCharacterGun());
    ASSERT_NE(guns[0]->ProjectileOrigin(), nullptr);
    EXPECT_EQ(guns[0]->GetTransform().Parent()->GetGameObject().Name(), "GunPivot");
    // The hat sits on top of his head.
    EXPECT_NEAR(character->HatRootTransform()->Position().y, HeroRig::Height, 0.15f);

    for (AnimationTrigger trigger : HeroRig::Clips) {
        auto clip = HeroRig::BuildClip(trigger);
        EXPECT_FLOAT_EQ(clip->Length(), HeroRig::ClipLength(trigger));
        // A clip without channels would pass the loop below with nothing checked.
        ASSERT_FALSE(clip->Channels().empty()) << ToString(trigger);
        for (const auto& channel : clip->Channels()) {
            // The channel's part is searched from the root, so it must match the place in the tree
            // as well as the name.
            EXPECT_NE(root->GetTransform().Find(channel.Part), nullptr) << ToString(trigger) << " " << channel.Part;
        }
    }
    EXPECT_THROW(HeroRig::BuildClip(AnimationTrigger::Attack), std::invalid_argument);
}

TEST_F(HeroRigTest, TheClipsAreRegisteredAtThePathsTheHeroSettingsName) {
    HeroRig::RegisterClips();
    std::ifstream file(std::string(CRITTERHOLD_SOURCE_CONTENT_DIR) + "/settings/HeroSettings.json");
    std::stringstream text;
    text << file.rdbuf();
    for (AnimationTrigger trigger : HeroRig::Clips) {
        const std::string path = HeroRig::ClipPath(trigger);
        // The file is searched as plain text. The quotes around the path stop it from matching
        // inside a longer one, and a file that cannot be opened gives empty text, which fails for
        // every clip.
        EXPECT_NE(text.str().find("\"" + path + "\""), std::string::npos) << path;
        EXPECT_NE(Engine::Resources::Load<Engine::AnimationClip>(path), nullptr) << path;
    }
    // Dying holds his last pose; the run loops.
    EXPECT_EQ(HeroRig::BuildClip(AnimationTrigger::Dying)->Wrap(), Engine::WrapMode::ClampForever);
    EXPECT_EQ(HeroRig::BuildClip(AnimationTrigger::Running)->Wrap(), Engine::WrapMode::Loop);
}
