/*
 * Checks how Label turns a string into measured lines and textured quads. Most tests build a label
 * of size 40 with MakeLabel, change it, and then read either the layout figures or the quads it
 * puts in a UiMesh; one runs a whole frame and reads the overlay the renderer received. The line,
 * width and missing glyph figures are read after ForceMeshUpdate, which brings them up to date
 * with the last change.
 */
#include "UiTestFixture.h"

#include "engine/render/FontAtlas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Label.h"

#include <cmath>

using namespace Engine;

namespace {

// FontSize is a plain field written after SetText, so the tests count on the text being measured
// with the size that holds when a result is asked for.
Label& MakeLabel(UiTest& t, Canvas& canvas, const std::string& text, Vector2 size) {
    (void)t;
    auto* go = GameObject::Create("Label", &canvas.GetTransform());
    auto& rect = RectTransform::Of(*go);
    rect.SetSizeDelta(size);
    auto* label = go->AddComponent<Label>();
    label->SetText(text);
    label->FontSize = 40;
    return *label;
}

TEST_F(UiTest, MeasuresLatinJapaneseAndKorean) {
    auto& label = MakeLabel(*this, *canvas, "Level", {1000, 100});
    float latin = label.PreferredWidth();
    // Five letters between 40 and 200 units: 8 to 40 units each on average.
    EXPECT_GT(latin, 40.0f);
    EXPECT_LT(latin, 200.0f);
    // Divided by characters, 3 and 2 here, since each of them takes three bytes in UTF-8.
    for (const char* text : {"レベル", "레벨"}) {
        label.SetText(text);
        // Full-width glyphs: wider than the Latin letters on average, below one line height.
        float perGlyph = label.PreferredWidth() / static_cast<float>(CountCodepoints(text));
        EXPECT_GT(perGlyph, latin / 5.0f) << text;
        EXPECT_LT(perGlyph, 40.0f) << text;
    }
    // The tag's 80 is twice the label's own 40, so the same letter should come out twice as wide,
    // give or take 2 units.
    label.SetText("<size=80>W</size>");
    float big = label.PreferredWidth();
    label.SetText("W");
    EXPECT_NEAR(big, 2 * label.PreferredWidth(), 2.0f);
}

TEST_F(UiTest, TheLayoutCountsCharactersNoFaceHas) {
    auto& label = MakeLabel(*this, *canvas, "Level レベル 레벨 x{0}!", {1000, 100});
    label.ForceMeshUpdate();
    EXPECT_EQ(label.MissingGlyphCount(), 0);
    // A private-use character and an unassigned one: no font of the chain draws them.
    label.SetText("A" "\xEE\x80\x80" "B" "\xF3\xB0\x80\x80");
    // The literal is in pieces because a hex escape takes in every hex digit after it: \x80
    // directly followed by B would be read as one number. A and B have glyphs, so the count is 2,
    // not 4.
    label.ForceMeshUpdate();
    EXPECT_EQ(label.MissingGlyphCount(), 2);
}

TEST_F(UiTest, WrapsAtWordsAndBetweenCjkCharacters) {
    auto& label = MakeLabel(*this, *canvas, "one two three four five", {200, 400});
    label.ForceMeshUpdate();
    EXPECT_GE(label.LineCount(), 3);
    EXPECT_LE(label.RenderedWidth(), 200.0f);
    // Fifteen characters without a space: lines can only break between the characters themselves.
    label.SetText("あいうえおかきくけこさしすせそ");
    label.ForceMeshUpdate();
    EXPECT_GE(label.LineCount(), 3);
    EXPECT_LE(label.RenderedWidth(), 200.0f);
    // Also a plain field, so the layout is rebuilt by hand before LineCount is read.
    label.WordWrap = false;
    label.ForceMeshUpdate();
    EXPECT_EQ(label.LineCount(), 1);
    // Explicit breaks still count with wrapping off, both as a newline and as a tag.
    label.SetText("a\nb<br>c");
    label.ForceMeshUpdate();
    EXPECT_EQ(label.LineCount(), 3);
    EXPECT_GT(label.PreferredHeight(), 2.5f * 40.0f);
}

TEST_F(UiTest, GlyphsAreRasterisedAtScreenSizeAndPixelAligned) {
    auto& label = MakeLabel(*this, *canvas, "Ag", {400, 100});
    // At scale 0.5 this is an offset of 6.65 and 3.85 pixels, so whole vertex positions can only
    // come from snapping.
    label.GetRectTransform().SetAnchoredPosition({13.3f, 7.7f});
    runtime->RunFrame();
    const auto& overlay = RenderSystem::Current().Null()->OverlayCopy();
    ASSERT_GE(overlay.QuadCount(), 2u);
    // Font size 40 on a half-scale canvas: an atlas of 20-pixel glyphs.
    EXPECT_EQ(overlay.Batches()[0].Texture, FontAtlas::Shared(FontStyle::Regular, 20)->Texture());
    // Each quad has four vertices; 0 and 2 are opposite corners. Widths are compared with the
    // texture of batch 0, so both glyphs have to come from that one atlas.
    for (size_t q = 0; q < overlay.QuadCount(); ++q) {
        const auto& v = overlay.Vertices()[q * 4];
        EXPECT_FLOAT_EQ(v.Position.x, std::round(v.Position.x));
        EXPECT_FLOAT_EQ(v.Position.y, std::round(v.Position.y));
        // One texel per pixel: the quad is as wide on the screen as the glyph in the atlas.
        float width = overlay.Vertices()[q * 4 + 2].Position.x - v.Position.x;
        float texels = (overlay.Vertices()[q * 4 + 2].Uv.x - v.Uv.x) * overlay.Batches()[0].Texture->Width();
        EXPECT_NEAR(width, texels, 1e-3f);
    }
}

TEST_F(UiTest, InlineSpritesAndColoursReachTheMesh) {
    auto icon = Sprite::FromTexture(std::make_shared<Texture2D>(32, 32, Color::Green()));
    auto& label = MakeLabel(*this, *canvas, "<sprite=0> <color=#FF0000>12</color>", {400, 100});
    label.InlineSprites = {icon};
    label.SetColor(Color::White().WithAlpha(0.5f));
    UiMesh mesh;
    label.Populate(mesh);
    // The icon and two digits; the space between them makes no quad.
    ASSERT_EQ(mesh.Quads.size(), 3u);
    EXPECT_EQ(mesh.Quads[0].Texture, icon->Texture);
    // Corner 0 to corner 1 is the height and corner 0 to corner 2 the width, equal for a 32x32
    // sprite.
    float h = mesh.Quads[0].Corners[1].y - mesh.Quads[0].Corners[0].y;
    EXPECT_NEAR(mesh.Quads[0].Corners[2].x - mesh.Quads[0].Corners[0].x, h, 1e-3f); // square icon
    // The tag replaces the colour but keeps the label's alpha of 0.5.
    EXPECT_EQ(mesh.Quads[1].Tint, Color(1, 0, 0, 0.5f));
    // A sprite index beyond the list draws nothing.
    label.SetText("<sprite=3>x");
    mesh.Clear();
    label.Populate(mesh);
    EXPECT_EQ(mesh.Quads.size(), 1u);
}

} // namespace

TEST_F(UiTest, ALabelDrawnAgainUnchangedGivesItsLastLayoutAndAnyChangeLaysItOutAnew) {
    auto& label = MakeLabel(*this, *canvas, "Level 3", {600, 100});
    // Returns a copy of the quads, so an earlier result can be compared after the label has
    // changed.
    auto quadsOf = [&label] {
        Engine::UiMesh mesh;
        label.Populate(mesh);
        return mesh.Quads;
    };
    const std::vector<Engine::UiQuad> first = quadsOf();
    ASSERT_FALSE(first.empty());
    const std::vector<Engine::UiQuad> again = quadsOf();
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again[i].Corners[0], first[i].Corners[0]) << i;
        EXPECT_EQ(again[i].Uvs[2], first[i].Uvs[2]) << i;
        EXPECT_EQ(again[i].Texture, first[i].Texture) << i;
    }
    label.SetText("Level 33");
    EXPECT_GT(quadsOf().size(), first.size());
    // Back to the first text, so that from here on a difference comes from the colour, alignment
    // or rectangle alone.
    label.SetText("Level 3");
    label.SetColor(Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(quadsOf().front().Tint, Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // Aligned otherwise in its rectangle: the glyphs move.
    label.SetColor(Engine::Color::White());
    // Written without a setter, so the label has to notice the change itself when it is next
    // populated.
    label.Alignment = Engine::TextAnchor::MiddleLeft;
    EXPECT_NE(quadsOf().front().Corners[0], first.front().Corners[0]);
    // A new rectangle: laid out anew too (the left edge moves as the centred rectangle widens).
    const std::vector<Engine::UiQuad> left = quadsOf();
    label.GetRectTransform().SetSizeDelta({900, 100});
    EXPECT_NE(quadsOf().front().Corners[0], left.front().Corners[0]);
}
