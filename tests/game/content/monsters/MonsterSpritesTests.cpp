/*
 * Draws the monster icons and checks their pixels: clear corners, enough opaque area, colours
 * mostly from the monster's palette, and no two pictures equal. The sprites come straight from the
 * drawing function, given a type and a pixel size, so these tests need no runtime and register no
 * resources.
 */
#include "game/content/monsters/MonsterLooks.h"
#include "game/content/monsters/MonsterSprites.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>

using namespace Game;

namespace {

// Straight-line distance between two colours over red, green and blue, ignoring alpha. With
// channels from 0 to 1 it runs from 0 to about 1.73.
float Distance(const Engine::Color& a, const Engine::Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

} // namespace

// Each icon is the monster in its own colours on a clear background, and no two are alike.
TEST(MonsterSprites, EveryMonsterIsDrawnInItsPalette) {
    // Holds the raw bytes of every icon so far, so only an exact match counts as a repeat.
    std::set<std::vector<uint8_t>> seen;
    for (MonsterType type : EnumMembers<MonsterType>()) {
        if (type == MonsterType::Unknown) continue;
        SCOPED_TRACE(ToString(type));
        auto sprite = DrawMonsterSprite(type, SmallMonsterSpritePixels);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->Texture, nullptr);
        const Engine::Texture2D& t = *sprite->Texture;
        EXPECT_EQ(t.Width(), SmallMonsterSpritePixels);
        EXPECT_EQ(t.Height(), SmallMonsterSpritePixels);
        EXPECT_FLOAT_EQ(sprite->WorldSize().x, 1.0f);
        for (auto [x, y] : {std::pair{0, 0}, {t.Width() - 1, 0}, {0, t.Height() - 1}, {t.Width() - 1, t.Height() - 1}})
            EXPECT_EQ(t.GetPixel(x, y).a, 0.0f);

        // Most opaque pixels are the body's, the belly's or the accent's colour.
        const MonsterPalette& palette = FindMonsterLook(type)->Palette;
        int opaque = 0, inPalette = 0;
        for (int y = 0; y < t.Height(); ++y)
            for (int x = 0; x < t.Width(); ++x) {
                Engine::Color c = t.GetPixel(x, y);
                // Leaves out clear and half-clear pixels, such as soft edges, whose colour may be
                // blended.
                if (c.a < 0.99f) continue;
                ++opaque;
                if (Distance(c, palette.Body) < 0.08f || Distance(c, palette.Belly) < 0.08f ||
                    Distance(c, palette.Accent) < 0.08f)
                    ++inPalette;
            }
        // More than a sixth of the square has to be filled, so a nearly empty picture cannot pass
        // on the colour check alone.
        EXPECT_GT(opaque, t.Width() * t.Height() / 6);
        EXPECT_GT(inPalette, opaque / 2);
        EXPECT_TRUE(seen.insert(t.Pixels()).second) << "drawn like another monster";
    }
}

TEST(MonsterSprites, PreviewsAreLargerAndBadRequestsAreRefused) {
    auto preview = DrawMonsterSprite(MonsterType::Dragon, PreviewMonsterSpritePixels);
    EXPECT_EQ(preview->Texture->Width(), PreviewMonsterSpritePixels);
    // The world size stays at one unit although the preview has more pixels, so swapping one
    // picture for the other does not change its size in the scene.
    EXPECT_FLOAT_EQ(preview->WorldSize().x, 1.0f);
    EXPECT_THROW(DrawMonsterSprite(MonsterType::Unknown, 64), std::invalid_argument);
    EXPECT_THROW(DrawMonsterSprite(MonsterType::Cat, 0), std::invalid_argument);
}
