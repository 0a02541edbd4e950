#include "game/content/hud/HudSprites.h"

#include "engine/app/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using Game::Content::HudSprites;

namespace {

// The share of the sprite's pixels that are drawn (alpha above a half).
float Coverage(const Engine::Texture2D& texture) {
    int drawn = 0;
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x)
            if (texture.GetPixel(x, y).a > 0.5f) ++drawn;
    return static_cast<float>(drawn) / static_cast<float>(texture.Width() * texture.Height());
}

} // namespace

// Every sprite the settings name is painted at its size with a real shape on it: neither empty
// (a shape turned inside out draws nothing) nor a full square.
TEST(HudSprites, EverySpriteIsPaintedAtItsSizeWithItsShape) {
    struct Case {
        std::string_view Path;
        int Size;
        float MinCoverage;
    };
    const Case cases[] = {{HudSprites::EggIcon, 64, 0.35f},     {HudSprites::VexballIcon, 64, 0.45f},
                          {HudSprites::GemIcon, 64, 0.35f},     {HudSprites::EnergyIcon, 64, 0.15f},
                          {HudSprites::KeyIcon, 64, 0.12f},     {HudSprites::Hand, 128, 0.20f},
                          {HudSprites::TapPoint, 128, 0.30f},   {HudSprites::Rays, 256, 0.15f},
                          {HudSprites::RegularPoint, 72, 0.6f}, {HudSprites::RegularPointActive, 96, 0.6f},
                          {HudSprites::BossPoint, 72, 0.6f},    {HudSprites::BossPointActive, 96, 0.6f},
                          {HudSprites::BonusPoint, 72, 0.6f},   {HudSprites::BonusPointActive, 96, 0.6f},
                          {HudSprites::GymPoint, 72, 0.6f},     {HudSprites::GymPointActive, 96, 0.6f}};
    EXPECT_EQ(std::size(cases), HudSprites::All.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Path));
        const auto sprite = HudSprites::Paint(c.Path);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->Texture, nullptr);
        EXPECT_EQ(sprite->Name, c.Path);
        EXPECT_EQ(sprite->Texture->Width(), c.Size);
        EXPECT_EQ(sprite->Texture->Height(), c.Size);
        const float coverage = Coverage(*sprite->Texture);
        EXPECT_GT(coverage, c.MinCoverage);
        EXPECT_LT(coverage, 0.97f);
    }
}

// The points of the special levels carry their mark (the boss crown, the chest, the dumbbell)
// in the middle of the face; the regular point's face is plain.
TEST(HudSprites, ThePointsOfSpecialLevelsCarryTheirMark) {
    struct Case {
        std::string_view Path;
        bool Marked;
    };
    for (const Case& c : {Case{HudSprites::BossPoint, true}, Case{HudSprites::BonusPoint, true}, Case{HudSprites::GymPoint, true},
                          Case{HudSprites::RegularPoint, false}}) {
        SCOPED_TRACE(std::string(c.Path));
        const std::shared_ptr<Engine::Sprite> sprite = HudSprites::Paint(c.Path); // kept: it owns the texture
        const Engine::Texture2D& texture = *sprite->Texture;
        const Engine::Color face = texture.GetPixel(36, 60); // inside the face, below the middle
        int marked = 0;
        for (int y = 20; y < 52; ++y)
            for (int x = 20; x < 52; ++x) {
                const Engine::Color p = texture.GetPixel(x, y);
                if (std::abs(p.r - face.r) + std::abs(p.g - face.g) + std::abs(p.b - face.b) > 0.3f) ++marked;
            }
        if (c.Marked) {
            EXPECT_GT(marked, 80);
        } else {
            EXPECT_EQ(marked, 0);
        }
    }
}

TEST(HudSprites, TheSettingsPathsLoadThroughTheResourcesAndAnUnknownNameIsRefused) {
    Engine::Runtime runtime;
    HudSprites::Register();
    const auto sprite = Engine::Resources::Load<Engine::Sprite>(HudSprites::KeyIcon);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name, HudSprites::KeyIcon);
    EXPECT_THROW(HudSprites::Paint("sprites/Hud/Nothing"), std::invalid_argument);
}
