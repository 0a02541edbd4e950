/*
 * Follows text from bytes to quads: UTF-8 decoding, glyph lookup in a growing atlas, then layout
 * with tags, alignment and wrapping. The layout tests share one static atlas, so glyphs rasterised
 * by one test stay for the next, while the growth test builds its own. Most layout checks compare
 * quads with each other or with a limit, since exact glyph measures depend on the installed fonts.
 */
#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

FontAtlas& Atlas() {
    // Made on the first call and held until the process ends, so the returned reference stays
    // valid in every test.
    static auto atlas = FontAtlas::Shared(FontStyle::Regular, 32);
    return *atlas;
}

std::shared_ptr<Sprite> Icon(int w, int h) {
    auto s = Sprite::FromTexture(std::make_shared<Texture2D>(w, h, Color::Red()));
    s->Name = "icon";
    return s;
}

} // namespace

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    EXPECT_EQ(DecodeUtf8("Aé日"), (std::vector<uint32_t>{'A', 0xE9, 0x65E5}));
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), (std::vector<uint32_t>{0x1F600}));
    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              (std::vector<uint32_t>{'a', 0xFFFD, 'b'}));
    // Each byte of a bad sequence is replaced on its own, so two bytes give two replacements and
    // the surrogate's three give three.
    EXPECT_EQ(DecodeUtf8("\xE6\x97"), (std::vector<uint32_t>{0xFFFD, 0xFFFD})); // cut short
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::vector<uint32_t>{0xFFFD, 0xFFFD})); // overlong '/'
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), (std::vector<uint32_t>(3, 0xFFFD)));  // surrogate
}

TEST(FontAtlas, HasLatinJapaneseAndKoreanGlyphs) {
    ASSERT_FALSE(Atlas().Empty()) << "the Debian fonts are missing";
    for (uint32_t cp : {uint32_t('A'), uint32_t(0x3042) /* あ */, uint32_t(0x65E5) /* 日 */, uint32_t(0xD55C) /* 한 */}) {
        const auto& g = Atlas().GetGlyph(cp);
        EXPECT_TRUE(g.Found) << std::hex << cp;
        EXPECT_GT(g.W, 0);
        EXPECT_GT(g.Advance, 0.0f);
    }
    // The same glyph comes from the cache.
    EXPECT_EQ(&Atlas().GetGlyph('A'), &Atlas().GetGlyph('A'));
    // A space has no ink, so zero width here is a valid glyph and not a failed lookup.
    EXPECT_EQ(Atlas().GetGlyph(' ').W, 0);
}

TEST(FontAtlas, MissingGlyphDrawsAReplacementAndGrowingKeepsPixels) {
    // Growing needs an atlas of its own; the shared one may already hold glyphs from other tests.
    FontAtlas atlas(FontLibrary::DefaultChain(FontStyle::Regular), 96);
    ASSERT_FALSE(atlas.Empty());
    const auto& missing = atlas.GetGlyph(0x10FFFD); // private use: no face has it
    EXPECT_FALSE(missing.Found);
    EXPECT_GT(missing.Advance, 0.0f);
    // A copy, not a reference: the checks below need the position recorded before the texture
    // grew.
    const auto first = atlas.GetGlyph('Q');
    int before = atlas.Texture()->Width();
    // Rasterises ideographs until the texture widens. The cap of 2000 makes an atlas that never
    // grows fail the next check instead of looping on.
    for (uint32_t cp = 0x4E00; atlas.Texture()->Width() == before && cp < 0x4E00 + 2000; ++cp) atlas.GetGlyph(cp);
    ASSERT_GT(atlas.Texture()->Width(), before);
    EXPECT_EQ(atlas.GetGlyph('Q').X, first.X); // still where it was rasterised
    // Its coverage survived the growth.
    int covered = 0;
    // Counts the pixels more than half covered in the glyph's old rectangle; a texture wiped while
    // growing would give 0.
    for (int y = first.Y; y < first.Y + first.H; ++y)
        for (int x = first.X; x < first.X + first.W; ++x) covered += atlas.Texture()->GetPixel(x, y).a > 0.5f;
    EXPECT_GT(covered, 0);
}

TEST(TextLayout, SpriteTagsDrawInlineSpritesAndUnknownTagsStayText) {
    std::vector<std::shared_ptr<Sprite>> sprites{Icon(64, 32)};
    TextStyle style;
    style.FontSize = 1.0f;
    style.Alignment = TextAlignment::MiddleLeft;
    auto r = LayoutText("<sprite=0>12", style, Atlas(), nullptr, &sprites);
    ASSERT_EQ(r.Quads.size(), 3u);
    // SpriteIndex points into the sprite list; glyph quads carry -1.
    EXPECT_EQ(r.Quads[0].SpriteIndex, 0);
    EXPECT_NEAR((r.Quads[0].X1 - r.Quads[0].X0) / (r.Quads[0].Y1 - r.Quads[0].Y0), 2.0f, 1e-4f); // keeps its aspect
    EXPECT_EQ(r.Quads[1].SpriteIndex, -1);
    EXPECT_GT(r.Quads[1].X0, r.Quads[0].X1 - 1e-4f);

    // An index beyond the sprites draws nothing; a broken tag is text.
    EXPECT_EQ(LayoutText("<sprite=3>", style, Atlas(), nullptr, &sprites).Quads.size(), 0u);
    // A tag left as text gives one quad per character: 10 here, 6 for <wave>, and 3 for <b> once
    // rich text is off.
    EXPECT_EQ(LayoutText("<sprite=x>", style, Atlas(), nullptr, &sprites).Quads.size(), 10u);
    EXPECT_EQ(LayoutText("<wave>", style, Atlas()).Quads.size(), 6u);
    style.RichText = false;
    EXPECT_EQ(LayoutText("<b>", style, Atlas()).Quads.size(), 3u);
}

TEST(TextLayout, ColourTagsNestAndBoldFallsBackToThickening) {
    TextStyle style;
    // Half alpha shows that a colour tag replaces only red, green and blue.
    style.TextColor = Color(1, 1, 1, 0.5f);
    // Tags take no quads, so a to f are quads 0 to 5. Closing the inner tag returns to red for d,
    // and closing the outer one returns to the style's colour for e.
    auto r = LayoutText("a<color=#FF0000>b<color=green>c</color>d</color>e<b>f</b>", style, Atlas());
    ASSERT_EQ(r.Quads.size(), 6u);
    EXPECT_EQ(r.Quads[0].QuadColor, style.TextColor);
    EXPECT_EQ(r.Quads[1].QuadColor, Color(1, 0, 0, 0.5f)); // keeps the text's alpha
    EXPECT_EQ(r.Quads[2].QuadColor, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(r.Quads[3].QuadColor, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(r.Quads[4].QuadColor, style.TextColor);
    EXPECT_FALSE(r.Quads[4].FauxBold);
    EXPECT_TRUE(r.Quads[5].FauxBold);
    // Sprite and bold tags vanish, <br> becomes a newline, and the unknown tag stays.
    EXPECT_EQ(StripRichTextTags("<sprite=0>12<br>x<b>y</b><nope>"), "12\nxy<nope>");
}

TEST(TextLayout, AlignmentPlacesTheBlockAroundTheAnchor) {
    TextStyle style;
    style.FontSize = 2.0f;
    style.Alignment = TextAlignment::MiddleCenter;
    auto r = LayoutText("HH", style, Atlas());
    ASSERT_EQ(r.Quads.size(), 2u);
    float left = r.Quads[0].X0, right = r.Quads[1].X1;
    EXPECT_NEAR(left + right, 0.0f, 0.15f); // centred on x within the glyphs' side bearings
    EXPECT_NEAR(r.Height, 2.0f, 0.2f);
    style.Alignment = TextAlignment::UpperLeft;
    auto upper = LayoutText("HH", style, Atlas());
    // y points up, so a block anchored at its upper left hangs below zero and its top edge is at
    // most 0.
    EXPECT_LE(upper.Quads[0].Y1, 0.0f + 1e-4f);
    EXPECT_GE(upper.Quads[0].X0, -1e-4f);
    style.Alignment = TextAlignment::LowerRight;
    auto lower = LayoutText("HH", style, Atlas());
    EXPECT_LE(lower.Quads[1].X1, 1e-4f);
    EXPECT_GT(lower.Quads[0].Y0, -1e-4f);
}

TEST(TextLayout, LinesBreakAtNewlinesAndWrapAtSpacesOrBetweenIdeographs) {
    TextStyle style;
    style.Alignment = TextAlignment::UpperLeft;
    // The trailing newline opens a third, empty line.
    EXPECT_EQ(LayoutText("a\nb\n", style, Atlas()).LineCount, 3);
    EXPECT_EQ(LayoutText("a<br>b", style, Atlas()).LineCount, 2);

    // One word fits in this width but two do not. Spaces give no quads, so quads 3 and 6 are the
    // first letters of the second and third words.
    style.MaxWidth = 3.0f;
    auto words = LayoutText("aaa aaa aaa", style, Atlas());
    EXPECT_EQ(words.LineCount, 3);
    EXPECT_LE(words.Width, 3.0f + 1e-3f);
    // Each line starts at the left edge: the wrapped words moved whole.
    EXPECT_NEAR(words.Quads[3].X0, words.Quads[0].X0, 1e-4f);
    EXPECT_NEAR(words.Quads[6].X0, words.Quads[0].X0, 1e-4f);
    EXPECT_LT(words.Quads[3].Y0, words.Quads[0].Y0);

    style.MaxWidth = 2.5f;
    auto cjk = LayoutText("日本語日本語", style, Atlas()); // no spaces: breaks between characters
    EXPECT_GE(cjk.LineCount, 2);
    EXPECT_LE(cjk.Width, 2.5f + 1e-3f);
    // A word longer than the line is cut where it overflows.
    EXPECT_GE(LayoutText("aaaaaaaaaaaa", style, Atlas()).LineCount, 2);
}
