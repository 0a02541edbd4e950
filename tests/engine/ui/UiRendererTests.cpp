/*
 * Runs frames on the null renderer and reads back the quads, tints and textures the UI handed to
 * it. Elements are placed in canvas units and come out in screen pixels at half scale, around the
 * centre at (270, 480). The overlay is read after RunFrame, since that is what fills it. A last
 * test needs no frame and checks the search for components.
 */
#include "UiTestFixture.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiTree.h"

using namespace Engine;

namespace {

TEST_F(UiTest, CanvasesDrawInSortingOrderWithGroupAlpha) {
    // The upper canvas is made first, so the order of drawing has to come from the sorting order
    // and not from creation.
    auto* popups = MakeCanvas("Popups", 10);
    auto& top = ImageElement("Top", popups->GetTransform(), {0, 0}, {100, 100});
    top.SetColor(Color::Blue());
    auto& bottom = ImageElement("Bottom", canvas->GetTransform(), {0, 0}, {100, 100});
    bottom.SetColor(Color::Red());
    popups->GetGameObject().AddComponent<CanvasGroup>()->Alpha = 0.5f;
    runtime->RunFrame();
    const auto& overlay = RenderSystem::Current().Null()->OverlayCopy();
    ASSERT_EQ(overlay.QuadCount(), 2u);
    EXPECT_EQ(overlay.Vertices()[0].Tint, Color::Red());
    // Vertex 4 starts the second quad. The group's 0.5 arrives as the alpha of the tint.
    EXPECT_EQ(overlay.Vertices()[4].Tint, Color(0, 0, 1, 0.5f));
    // 100 canvas units at scale 0.5 around the screen centre.
    EXPECT_EQ(overlay.Vertices()[0].Position, Vector2(245, 455));
    // Vertex 2 is the corner opposite vertex 0: 50 pixels further in both directions.
    EXPECT_EQ(overlay.Vertices()[2].Position, Vector2(295, 505));
}

// An unwatched run draws no canvas, yet the canvases stay laid out and hit-testable; the frame a
// screenshot waits for draws them.
TEST_F(UiTest, UnwatchedFramesDrawNoCanvasButHitTestsGoOnAndAScreenshotDrawsThem) {
    auto& image = ImageElement("Target", canvas->GetTransform(), {0, 0}, {100, 100});
    RenderSystem& render = RenderSystem::Current();
    render.SetFramesUnwatched(true);
    runtime->RunFrame();
    EXPECT_EQ(render.Null()->FrameCount(), 0u);
    // No canvas was drawn, so this hit must come from the layout alone.
    const std::vector<RaycastResult> hits = RaycastAll({270, 480});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().Target, &image);
    // Only asks for the picture; the next frame draws the canvas and its one quad.
    render.CaptureScreenshot("ui.png");
    runtime->RunFrame();
    EXPECT_EQ(render.Null()->OverlayCopy().QuadCount(), 1u);
}

TEST_F(UiTest, UiShaderValuesChangeTheDrawnColours) {
    auto texture = std::make_shared<Texture2D>(4, 4, Color::Red());
    auto& img = ImageElement("Img", canvas->GetTransform(), {0, 0}, {100, 100});
    img.SetSprite(Sprite::FromTexture(texture));
    img.GetMaterialInstance().SetFloat("Grayscale", 1.0f);
    img.GetMaterialInstance().SetFloat("Brightness", 1.5f);
    runtime->RunFrame();
    const auto& overlay = RenderSystem::Current().Null()->OverlayCopy();
    ASSERT_EQ(overlay.Batches().size(), 1u);
    auto grey = overlay.Batches()[0].Texture;
    // Grey comes from a second texture, and the sprite's own one is left as it was. Brightness is
    // not baked in: the texel stays at 0.299, the usual luma weight of pure red, and the 1.5 goes
    // into the tint.
    ASSERT_NE(grey, texture);
    Color texel = grey->GetPixel(0, 0);
    EXPECT_NEAR(texel.r, texel.g, 0.01f);
    EXPECT_NEAR(texel.r, 0.299f, 0.01f);
    EXPECT_FLOAT_EQ(overlay.Vertices()[0].Tint.r, 1.5f);

    // "Fill" greys the part above it: two pieces, the upper one grey.
    img.GetMaterialInstance().SetFloat("Grayscale", 0.0f);
    img.GetMaterialInstance().SetFloat("Brightness", 1.0f);
    img.GetMaterialInstance().SetFloat("Fill", 0.25f);
    runtime->RunFrame();
    const auto& filled = RenderSystem::Current().Null()->OverlayCopy();
    // The lower piece comes first with the original texture, then the grey one. Different textures
    // cannot share a batch, hence two.
    ASSERT_EQ(filled.Batches().size(), 2u);
    EXPECT_EQ(filled.Batches()[0].Texture, texture);
    EXPECT_NE(filled.Batches()[1].Texture, texture);
}

TEST_F(UiTest, FindAllComponentsIncludesInactive) {
    auto& a = ImageElement("A", canvas->GetTransform(), {0, 0}, {10, 10});
    auto& b = ImageElement("B", a.GetTransform(), {0, 0}, {10, 10});
    a.GetGameObject().SetActive(false);
    auto all = FindAllComponents<Image>(canvas->GetGameObject());
    ASSERT_EQ(all.size(), 2u);
    // b is itself active but sits under an inactive parent. The parent comes before its child in
    // the result.
    EXPECT_EQ(all[1], &b);
}

} // namespace
