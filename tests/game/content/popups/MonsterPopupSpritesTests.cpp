#include "game/content/popups/MonsterPopupSprites.h"

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

using namespace Game;

namespace {

constexpr float Pi = 3.14159265f;
// Textures keep 8 bits a channel.
constexpr float Byte = 1.0f / 255.0f;

// The picture of the sprite at `path`, read from the lower left as it was painted.
struct Picture {
    explicit Picture(std::string_view path) : Sprite(MonsterPopupSprites::Paint(path)) {}
    const Engine::Texture2D& Texture() const { return *Sprite->Texture; }
    Engine::Color At(int x, int y) const { return Texture().GetPixel(x, Texture().Height() - 1 - y); }
    // The pixel at `radius` from the centre, `turn` of a full turn counter-clockwise from +x.
    Engine::Color AtPolar(float radius, float turn) const {
        const float c = Texture().Width() * 0.5f;
        return At(static_cast<int>(c + radius * std::cos(turn * 2.0f * Pi)), static_cast<int>(c + radius * std::sin(turn * 2.0f * Pi)));
    }
    std::shared_ptr<Engine::Sprite> Sprite;
};

} // namespace

TEST(MonsterPopupSpritesTest, EachPathPaintsASquareSpriteNamedAfterItAndAnUnknownOneIsRefused) {
    for (std::string_view path : MonsterPopupSprites::All) {
        SCOPED_TRACE(std::string(path));
        const Picture picture(path);
        ASSERT_NE(picture.Sprite->Texture, nullptr);
        const int size = path == MonsterPopupSprites::Rays ? MonsterPopupSprites::RaysSize : MonsterPopupSprites::Size;
        EXPECT_EQ(picture.Texture().Width(), size);
        EXPECT_EQ(picture.Texture().Height(), size);
        EXPECT_EQ(picture.Sprite->Name, std::string(path));
        // The corners stay clear: each picture is a round or a padlock on nothing.
        EXPECT_EQ(picture.At(0, 0).a, 0.0f);
        EXPECT_EQ(picture.At(size - 1, size - 1).a, 0.0f);
    }
    EXPECT_THROW(MonsterPopupSprites::Paint("Sprites/Popups/Nothing"), std::invalid_argument);
}

TEST(MonsterPopupSpritesTest, RegisteredSpritesLoadThroughTheResources) {
    MonsterPopupSprites::Register();
    MonsterPopupSprites::Register(); // a second time is harmless
    for (std::string_view path : MonsterPopupSprites::All) {
        const auto sprite = Engine::Resources::Load<Engine::Sprite>(path);
        ASSERT_NE(sprite, nullptr) << path;
        EXPECT_EQ(sprite->Name, std::string(path));
    }
}

TEST(MonsterPopupSpritesTest, TheRaysAreWhiteWedgesFadingTowardsTheRim) {
    const Picture rays(MonsterPopupSprites::Rays);
    const float sector = 1.0f / MonsterPopupSprites::RayCount;
    // The middle of a wedge: white, fading outwards to nothing at the rim.
    const Engine::Color inner = rays.AtPolar(20.0f, sector * 0.5f), outer = rays.AtPolar(100.0f, sector * 0.5f);
    EXPECT_NEAR(inner.r, 1.0f, Byte);
    EXPECT_GT(inner.a, 0.6f);
    EXPECT_GT(outer.a, 0.0f);
    EXPECT_LT(outer.a, inner.a);
    EXPECT_EQ(rays.AtPolar(130.0f, sector * 0.5f).a, 0.0f);
    // Between two wedges: clear.
    EXPECT_EQ(rays.AtPolar(40.0f, 0.0f).a, 0.0f);
}

TEST(MonsterPopupSpritesTest, TheSpinnerIsAThreeQuarterRingBrightestAtItsHead) {
    const Picture spinner(MonsterPopupSprites::Spinner);
    const Engine::Color tail = spinner.AtPolar(44.0f, 0.02f), head = spinner.AtPolar(44.0f, 0.73f);
    EXPECT_GT(tail.a, 0.3f);
    EXPECT_GT(head.a, tail.a + 0.5f);
    // The last quarter is open, and so are the ring's inside and outside.
    EXPECT_EQ(spinner.AtPolar(44.0f, 0.875f).a, 0.0f);
    EXPECT_EQ(spinner.AtPolar(25.0f, 0.25f).a, 0.0f);
    EXPECT_EQ(spinner.AtPolar(60.0f, 0.25f).a, 0.0f);
}

TEST(MonsterPopupSpritesTest, TheLockHasItsBodyShackleAndKeyhole) {
    const Picture lock(MonsterPopupSprites::Lock);
    const Engine::Color body = lock.At(64, 30);
    EXPECT_EQ(body.a, 1.0f);
    EXPECT_NEAR(body.r, 0.86f, Byte);
    EXPECT_NEAR(body.b, 0.92f, Byte);
    EXPECT_EQ(lock.At(64, 52).a, 0.0f);  // the keyhole through the body
    EXPECT_EQ(lock.At(64, 100).a, 1.0f); // the top of the shackle
    EXPECT_EQ(lock.At(64, 80).a, 0.0f);  // inside the shackle
    EXPECT_EQ(lock.At(42, 65).a, 1.0f);  // a leg of the shackle, above the body
    EXPECT_EQ(lock.At(64, 65).a, 1.0f);  // the body between the legs
}

TEST(MonsterPopupSpritesTest, TheTickIsWhiteOnAGreenDisc) {
    const Picture tick(MonsterPopupSprites::Tick);
    const Engine::Color disc = tick.At(64, 104), stroke = tick.At(56, 46);
    EXPECT_EQ(disc.a, 1.0f);
    EXPECT_NEAR(disc.g, 0.78f, Byte);
    EXPECT_NEAR(disc.r, 0.30f, Byte);
    EXPECT_EQ(stroke.a, 1.0f);
    EXPECT_NEAR(stroke.r, 1.0f, Byte);
    EXPECT_NEAR(stroke.b, 1.0f, Byte);
    EXPECT_EQ(tick.At(64, 2).a, 0.0f); // below the disc
}
