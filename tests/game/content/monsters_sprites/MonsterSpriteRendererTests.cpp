/*
 * Renders monster pictures from the rigs and judges them by counting pixels, since exact images
 * are not compared. One test draws a few monsters at two sizes and checks coverage, outline, body
 * colour and clear corners. The other registers the renderer for paths held in settings and loads
 * the pictures through the resource system, which it resets before and after.
 */
#include "game/content/monsters_sprites/MonsterSpriteRenderer.h"

#include "engine/app/Runtime.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/content/monsters/MonsterLooks.h"
#include "game/shell/settings/monsters/MonstersServiceSettings.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Game;

namespace {

// Outline and NearBody are counted independently among the opaque pixels, so with a very dark body
// one pixel may fall into both.
struct Coverage {
    int Opaque = 0;
    int Outline = 0;
    int NearBody = 0;
};

// Counts the opaque pixels, the outline's and those close to the body colour (lit or shaded).
Coverage Measure(const Engine::Sprite& sprite, const Engine::Color& body) {
    Coverage c;
    const Engine::Texture2D& texture = *sprite.Texture;
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x) {
            const Engine::Color p = texture.GetPixel(x, y);
            // Any alpha above zero counts as opaque here, soft edges included.
            if (p.a <= 0.0f) continue;
            ++c.Opaque;
            // The outline is taken to be near black, with a little more room in blue.
            if (p.r < 0.1f && p.g < 0.1f && p.b < 0.15f) ++c.Outline;
            // The same hue as the body: each channel a common factor (0.55..1) of the body's.
            const float k = (p.r + p.g + p.b) / std::max(body.r + body.g + body.b, 1e-3f);
            // With a body of (0.8, 0.4, 0.2), a shaded pixel of (0.6, 0.3, 0.15) gives k = 1.05 /
            // 1.4 = 0.75. Each channel then equals the body's times k, so the pixel counts as body
            // colour.
            if (k > 0.5f && k < 1.05f && std::fabs(p.r - body.r * k) < 0.04f && std::fabs(p.g - body.g * k) < 0.04f &&
                std::fabs(p.b - body.b * k) < 0.04f)
                ++c.NearBody;
        }
    return c;
}

TEST(MonsterSpriteRendererTest, APictureShowsTheRigInItsBodyColourFramedAndOutlined) {
    Engine::Runtime runtime;
    for (MonsterType type : {MonsterType::Bat, MonsterType::Cat, MonsterType::Dragon}) {
        const MonsterLook* look = FindMonsterLook(type);
        ASSERT_NE(look, nullptr);
        for (auto [size, pixels] : {std::pair{MonsterSize::Small, 128}, std::pair{MonsterSize::Large, 256}}) {
            auto sprite = MonsterSpriteRenderer::Render(type, size, pixels, "Test");
            ASSERT_NE(sprite, nullptr);
            ASSERT_EQ(sprite->Texture->Width(), pixels);
            const Coverage c = Measure(*sprite, look->Palette.Body);
            const int all = pixels * pixels;
            // At 128 pixels a side there are 16384 in all, so the figure must cover more than 2048
            // and fewer than 14745. Neither an almost empty nor an overfull picture passes.
            EXPECT_GT(c.Opaque, all / 8) << ToString(type);
            EXPECT_LT(c.Opaque, all * 9 / 10) << ToString(type);
            // The outline goes round the figure, so it must have more pixels than one side of the
            // picture.
            EXPECT_GT(c.Outline, pixels) << ToString(type);
            EXPECT_GT(c.NearBody, c.Opaque / 10) << ToString(type);
            // Framed: the corners stay clear.
            EXPECT_EQ(sprite->Texture->GetPixel(0, 0).a, 0.0f);
            EXPECT_EQ(sprite->Texture->GetPixel(pixels - 1, pixels - 1).a, 0.0f);
        }
    }
    // The rig it was drawn from is gone again.
    EXPECT_EQ(Engine::GameObject::Find("Bat"), nullptr);
}

TEST(MonsterSpriteRendererTest, ThePathsOfTheSettingsLoadRenderedPictures) {
    // Starts from empty resources, so that the loads below can find only what this test registers.
    Engine::Resources::Reset();
    Engine::Runtime runtime;
    MonstersServiceSettings settings;
    MonsterSpriteData small;
    small.Type = MonsterType::Bat;
    small.LoadableSprite.SetAssetPath("Assets/Resources/Test/Small/Bat.png");
    settings.SmallSpritesData = {small};
    // Copying the small entry keeps its type, so the two entries differ only in their path.
    MonsterSpriteData large = small;
    large.LoadableSprite.SetAssetPath("Assets/Resources/Test/Large/Bat.png");
    settings.PreviewSpritesData = {large};
    MonsterSpriteRenderer::Register(settings);
    // The settings hold Assets/Resources/Test/Small/Bat.png, and the load asks for the same
    // picture as Test/Small/Bat.
    auto icon = Engine::Resources::Load<Engine::Sprite>("Test/Small/Bat");
    auto preview = Engine::Resources::Load<Engine::Sprite>("Test/Large/Bat");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(preview, nullptr);
    // The list an entry stands in decides the size of its picture: both name the same monster, yet
    // the small one is 128 pixels wide and the preview 256.
    EXPECT_EQ(icon->Texture->Width(), 128);
    EXPECT_EQ(preview->Texture->Width(), 256);
    Engine::Resources::Reset();
}

} // namespace
