/*
 * Feeds marked-up strings to the rich text parser and checks the elements that come out, each a
 * glyph, a line break or a sprite with its own size, boldness and colour. Most tests flatten the
 * elements with Glyphs and compare strings; the others look at single elements. The helpers for
 * colours, upper case and UTF-8 are tested directly.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

using namespace Engine;
using Kind = RichTextElement::Kind;

namespace {

// Writes a line break as | and a sprite as its index in brackets. The test inputs hold neither
// sign themselves, so the result is unambiguous.
std::string Glyphs(const std::vector<RichTextElement>& elements) {
    std::string out;
    for (auto& e : elements) {
        if (e.Type == Kind::Glyph) AppendUtf8(out, e.Codepoint);
        else if (e.Type == Kind::LineBreak) out += '|';
        else out += "[" + std::to_string(e.SpriteIndex) + "]";
    }
    return out;
}

TEST(RichTextTest, TagsSetColourSizeAndBoldAndNest) {
    auto e = ParseRichText("a<color=#FF0000>b<size=20><b>c</b></size>d</color>e", 10.0f, false);
    // The indices below rely on this: tags leave no element, so e[2] is the c inside all three
    // tags. Each closing tag brings back the value from before its own opening tag.
    ASSERT_EQ(Glyphs(e), "abcde");
    EXPECT_FALSE(e[0].TintOverride.has_value());
    EXPECT_EQ(*e[1].TintOverride, Color::Red());
    EXPECT_FLOAT_EQ(e[2].Size, 20.0f);
    EXPECT_TRUE(e[2].Bold);
    EXPECT_EQ(*e[2].TintOverride, Color::Red());
    EXPECT_FALSE(e[3].Bold);
    EXPECT_FLOAT_EQ(e[3].Size, 10.0f);
    EXPECT_FALSE(e[4].TintOverride.has_value());
}

TEST(RichTextTest, InlineSpritesAndLineBreaks) {
    auto e = ParseRichText("<sprite=2> 12<br>x\ny", 10.0f, false);
    EXPECT_EQ(Glyphs(e), "[2] 12|x|y");
    EXPECT_EQ(e[0].Type, Kind::Sprite);
    EXPECT_EQ(e[0].SpriteIndex, 2);
}

struct SizeCase {
    const char* Text;
    float Expected;
};

TEST(RichTextTest, SizeForms) {
    // With a base size of 10, a bare number replaces it, a percentage scales it and a sign adds to
    // it or takes from it.
    for (auto c : {SizeCase{"<size=30>a", 30}, SizeCase{"<size=150%>a", 15}, SizeCase{"<size=+4>a", 14},
                   SizeCase{"<size=-4>a", 6}})
        EXPECT_FLOAT_EQ(ParseRichText(c.Text, 10.0f, false)[0].Size, c.Expected) << c.Text;
}

TEST(RichTextTest, MalformedAndUnknownTagsShowAsText) {
    EXPECT_EQ(Glyphs(ParseRichText("<i>a</i>", 10, false)), "<i>a</i>");
    EXPECT_EQ(Glyphs(ParseRichText("<color=nope>a", 10, false)), "<color=nope>a");
    EXPECT_EQ(Glyphs(ParseRichText("<sprite=x>", 10, false)), "<sprite=x>");
    // A pair of brackets is not enough to make a tag: the text between them has to be a known one.
    EXPECT_EQ(Glyphs(ParseRichText("1 < 2 and 3 > 2", 10, false)), "1 < 2 and 3 > 2");
    EXPECT_EQ(Glyphs(ParseRichText("a<b", 10, false)), "a<b");
    // A closing tag with nothing open is dropped.
    EXPECT_EQ(Glyphs(ParseRichText("a</color></b>b", 10, false)), "ab");
    // Without rich text everything is shown.
    EXPECT_EQ(Glyphs(ParseRichText("<b>a</b>", 10, false, false)), "<b>a</b>");
}

TEST(RichTextTest, ColoursByNameAndHex) {
    EXPECT_EQ(*ParseRichTextColor("yellow"), Color::Yellow());
    EXPECT_EQ(*ParseRichTextColor("RED"), Color::Red());
    // The last two of eight digits are the alpha: hex 80 is 128. Three digits are a short form,
    // while five are refused.
    EXPECT_EQ(*ParseRichTextColor("#00ff0080"), Color::FromBytes(0, 255, 0, 128));
    EXPECT_EQ(*ParseRichTextColor("#fff"), Color::White());
    EXPECT_FALSE(ParseRichTextColor("#12345").has_value());
    EXPECT_FALSE(ParseRichTextColor("#zzzzzz").has_value());
}

TEST(RichTextTest, UpperCaseInvariantKeepsTagsWorkingAndCjk) {
    // ß has no single capital in common use and stays as it is.
    EXPECT_EQ(ToUpperInvariant("level 3 àéß ÿ"), "LEVEL 3 ÀÉß Ÿ");
    EXPECT_EQ(ToUpperInvariant("привет αβγ ς"), "ПРИВЕТ ΑΒΓ Σ");
    EXPECT_EQ(ToUpperInvariant("レベル 레벨"), "レベル 레벨");
    // Upper-casing changes the tag and the colour name too, so both have to be read without regard
    // to case.
    auto e = ParseRichText(ToUpperInvariant("<color=red>ok</color>"), 10, false);
    EXPECT_EQ(Glyphs(e), "OK");
    EXPECT_EQ(*e[0].TintOverride, Color::Red());
}

TEST(RichTextTest, Utf8DecodingIsSafe) {
    // Three-byte sequence cut short: each leftover byte gives one replacement character. The next
    // input is an overlong form, which UTF-8 forbids.
    EXPECT_EQ(DecodeUtf8Text("\xE3\x83"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));
    EXPECT_EQ(DecodeUtf8Text("\xC0\xAF"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));
    EXPECT_EQ(CountCodepoints("가나다"), 3u);
    EXPECT_EQ(PlainText("<b>Hi</b><sprite=1>!"), "Hi!");
}

} // namespace
