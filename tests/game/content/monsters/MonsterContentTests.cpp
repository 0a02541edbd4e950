/*
 * Checks that registering monster content makes the paths written in the settings loadable as
 * clips and sprites. The authored designs and the service settings supply the paths, a
 * registration call puts the assets behind them, and the tests load by those same paths, both
 * directly and asynchronously. Registered assets are static state, so the fixture clears them
 * after each test.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "game/content/monsters/MonsterContent.h"
#include "game/content/monsters/MonsterRig.h"
#include "game/content/monsters/MonsterSprites.h"
#include "tests/game/content/monsters/MonsterTestSupport.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

class MonsterContentTest : public ::testing::Test {
protected:
    // Without this reset the next test could load assets it never registered.
    void TearDown() override { Engine::Resources::Reset(); }
    Engine::Runtime runtime;
};

} // namespace

// Everything the designs and the monster service name loads once the content is registered.
TEST_F(MonsterContentTest, EveryNamedClipAndSpriteLoads) {
    const auto& authored = MonsterTest::AuthoredMonsters();
    RegisterMonsterContent(*authored.Monsters, *authored.Service);

    size_t clips = 0;
    for (const MonsterSettingsData* design : authored.Designs)
        for (const auto& evolution : design->Evolutions)
            for (const auto& entry : evolution.Animations()) {
                auto clip = Engine::Resources::Load<Engine::AnimationClip>(*entry.AnimationReference.GetAssetPath());
                ASSERT_NE(clip, nullptr) << *entry.AnimationReference.GetAssetPath();
                ++clips;
            }
    // 38 designs x 3 evolutions x 6 clips = 684. The loop above passes over a missing evolution or
    // clip in silence, so only this count notices one.
    EXPECT_EQ(clips, 38u * 3u * 6u);

    ASSERT_EQ(authored.Service->SmallSpritesData.size(), 38u);
    ASSERT_EQ(authored.Service->PreviewSpritesData.size(), 38u);
    // Pairs each list with the pixel width its sprites must have, so that one loop covers both.
    for (const auto& [list, pixels] : {std::pair{&authored.Service->SmallSpritesData, SmallMonsterSpritePixels},
                                       std::pair{&authored.Service->PreviewSpritesData, PreviewMonsterSpritePixels}})
        for (const MonsterSpriteData& entry : *list) {
            auto path = entry.LoadableSprite.GetAssetPath();
            // The path is an optional, so it must be known to hold a value before it is
            // dereferenced below.
            ASSERT_TRUE(path.has_value());
            auto sprite = Engine::Resources::Load<Engine::Sprite>(*path);
            ASSERT_NE(sprite, nullptr) << *path;
            EXPECT_EQ(sprite->Texture->Width(), pixels) << *path;
            EXPECT_EQ(sprite->Name, ToString(entry.Type));
        }
}

// Through the same references the game loads them with: asynchronously, by path.
TEST_F(MonsterContentTest, ADesignsReferencesLoadTheRegisteredAssets) {
    const auto& authored = MonsterTest::AuthoredMonsters();
    const MonsterSettingsData& cat = authored.Monsters->GetMonsterData(MonsterType::Cat);
    RegisterMonsterClips(cat);
    // Index 2 is the third evolution, the one the name check below expects to be Large.
    const auto& running = cat.Evolutions[2].GetAnimationData(MonsterAnimationType::Running);
    auto request = Engine::Resources::LoadAsync<Engine::AnimationClip>(*running.AnimationReference.GetAssetPath());
    // The request completes while frames run, so some must pass before IsDone is checked.
    runtime.RunFrames(3);
    ASSERT_TRUE(request->IsDone());
    ASSERT_NE(request->Asset(), nullptr);
    EXPECT_EQ(request->Asset()->Name(), MonsterClipName(MonsterType::Cat, MonsterSize::Large, MonsterAnimationType::Running));
}

TEST_F(MonsterContentTest, ADesignWithoutALookIsSkippedWithAWarning) {
    MonsterSettingsData design;
    design.Type = MonsterType::Unknown;
    design.Evolutions.resize(1);
    design.Evolutions[0].Animations().push_back({});
    // The path is set here with its folder prefix and extension, while the load below uses the
    // short form Monsters/None/X.
    design.Evolutions[0].Animations()[0].AnimationReference.SetAssetPath("Assets/Resources/Monsters/None/X.anim");
    Engine::LogCapture log;
    RegisterMonsterClips(design);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "No monster look for the design of Unknown"));
    Engine::LogCapture quiet;
    EXPECT_EQ(Engine::Resources::Load<Engine::AnimationClip>("Monsters/None/X"), nullptr);
}
