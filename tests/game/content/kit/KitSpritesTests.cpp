/*
 * Paints the kit's icons and panels and judges them by sampling single pixels, with no reference
 * pictures. One test goes through the resources, which needs a runtime and the registration first;
 * the other two call the painter directly and need neither. Positions are given as fractions of
 * the sprite, so most checks hold at any texture size.
 */
#include "game/content/kit/KitSprites.h"

#include "engine/app/Runtime.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>

using namespace Game;

namespace {

float AlphaAt(const Engine::Sprite& sprite, float u, float v) {
    const Engine::Texture2D& t = *sprite.Texture;
    // Scaling by the size less one keeps 1.0 on the last pixel: in a texture 64 wide, 1.0 gives 63
    // and 0.5 gives 31, the fraction being cut off.
    return t.GetPixel(static_cast<int>(u * (t.Width() - 1)), static_cast<int>(v * (t.Height() - 1))).a;
}

TEST(KitSpritesTest, EverySpriteLoadsFromItsPathOnceAndAgainAfterAnUnload) {
    Engine::Runtime runtime;
    KitSprites::Register();
    for (std::string_view path : KitSprites::All) {
        SCOPED_TRACE(std::string(path));
        auto sprite = Engine::Resources::Load<Engine::Sprite>(path);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->Texture, nullptr);
        // The same pointer must come back, so a repeated load may not paint the sprite again.
        EXPECT_EQ(Engine::Resources::Load<Engine::Sprite>(path), sprite);
        // The path alone decides which size and checks apply, so a new panel needs "/Panel" in its
        // path.
        bool panel = path.find("/Panel") != std::string_view::npos;
        int size = panel ? KitSprites::PanelSize : KitSprites::IconSize;
        EXPECT_EQ(sprite->Texture->Width(), size);
        EXPECT_EQ(sprite->Texture->Height(), size);
        // Corners are clear (round shapes), and something is painted.
        EXPECT_LT(AlphaAt(*sprite, 0.0f, 0.0f), 0.05f);
        EXPECT_LT(AlphaAt(*sprite, 1.0f, 1.0f), 0.05f);
        float painted = 0.0f;
        // Nine steps each way give 81 samples, so a sum above 10 means about an eighth of the
        // sprite is painted.
        for (float u = 0.1f; u < 1.0f; u += 0.1f)
            for (float v = 0.1f; v < 1.0f; v += 0.1f) painted += AlphaAt(*sprite, u, v);
        EXPECT_GT(painted, 10.0f);
        if (panel) {
            EXPECT_EQ(sprite->Border, Engine::Vector4(static_cast<float>(KitSprites::PanelBorder)));
            EXPECT_GT(AlphaAt(*sprite, 0.5f, 0.5f), 0.99f);
        }
        Engine::Resources::Unload(path);
        EXPECT_NE(Engine::Resources::Load<Engine::Sprite>(path), nullptr);
    }
    Engine::Resources::Reset();
}

TEST(KitSpritesTest, ThePanelsOfTheThreeStatesDifferAndKeepAwayFromTheLabelsWhite) {
    // The colour is returned by value, so it stays valid after the sprite is released.
    auto face = [](std::string_view path) {
        auto sprite = KitSprites::Paint(path);
        return sprite->Texture->GetPixel(KitSprites::PanelSize / 2, KitSprites::PanelSize * 3 / 4);
    };
    Engine::Color active = face(KitSprites::PanelActive), selected = face(KitSprites::PanelSelected),
                  disabled = face(KitSprites::PanelDisabled);
    // White is high in all three channels, so one channel below 0.8 is enough to set the panel
    // apart from it.
    for (const Engine::Color& c : {active, selected, disabled}) EXPECT_LT(std::min({c.r, c.g, c.b}), 0.8f);
    EXPECT_GT(active.r, active.g);
    EXPECT_GT(selected.g, selected.r);
    EXPECT_NEAR(disabled.r, disabled.g, 0.05f);
    EXPECT_THROW(KitSprites::Paint("Sprites/Kit/Nothing"), std::invalid_argument);
}

TEST(KitSpritesTest, IconsCutTheirHolesOut) {
    // The gear's hole and the video camera's play mark are clear; their rims are painted.
    auto gear = KitSprites::Paint(KitSprites::Gear);
    EXPECT_LT(AlphaAt(*gear, 0.5f, 0.5f), 0.05f);
    // A fifth of the sprite away from the centre the sample has left the hole and lands on the
    // gear's body.
    EXPECT_GT(AlphaAt(*gear, 0.5f, 0.3f), 0.95f);
    auto camera = KitSprites::Paint(KitSprites::VideoCamera);
    EXPECT_LT(AlphaAt(*camera, 0.4f, 0.5f), 0.05f);
    EXPECT_GT(AlphaAt(*camera, 0.2f, 0.5f), 0.95f);
}

} // namespace
