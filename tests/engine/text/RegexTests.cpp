/*
 * Covers the Regex wrapper over UTF-8 text: character classes, captured groups, replacement
 * templates, options and errors. Both the static calls and compiled instances are used. A failed
 * search yields an unsuccessful match object that can still be queried, while a bad pattern throws
 * on construction.
 */
#include "engine/text/Regex.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Regex, UnicodeLetterClasses) {
    Regex lower("\\p{Ll}+");
    EXPECT_EQ(lower.Match("ÉCOLE école").Value(), "\xC3\xA9" "cole");
    EXPECT_TRUE(Regex::IsMatch("\xD0\xBF\xD1\x80\xD0\xB8", "^\\p{Ll}+$")); // Cyrillic "при"
    EXPECT_FALSE(Regex::IsMatch("\xD0\x9F", "^\\p{Ll}$"));                 // Cyrillic capital "П"
    EXPECT_TRUE(Regex::IsMatch("\xD0\x9F", "^\\P{Ll}$"));
    EXPECT_EQ(Regex("\\w+").Match("  na\xC3\xAFve!").Value(), "na\xC3\xAFve");
}

TEST(Regex, SplitsCamelCaseWithGroupReferences) {
    // The first pass cuts a capital run before its last letter: myHTMLParser becomes myHTML
    // Parser. The second cuts between lower case and what follows. Swapped, the first pattern
    // would match the new space before "Wo" in "Hello World" and double it.
    auto split = [](std::string text) {
        text = Regex::Replace(text, "(\\P{Ll})(\\P{Ll}\\p{Ll})", "$1 $2");
        return Regex::Replace(text, "(\\p{Ll})(\\P{Ll})", "$1 $2");
    };
    EXPECT_EQ(split("myHTMLParser"), "my HTML Parser");
    EXPECT_EQ(split("HelloWorldFoo"), "Hello World Foo");
    EXPECT_EQ(split("a"), "a");
}

TEST(Regex, MatchesAndGroups) {
    // Named and plain groups share one numbering from left to right, so key is group 1 and the
    // digits are group 2. The pair c=x has no digits and is skipped.
    Regex pair("(?<key>\\w+)=(\\d+)");
    auto matches = pair.Matches("a=1, bb=22,c=x, d=4");
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[1].Value(), "bb=22");
    EXPECT_EQ(matches[1].Index(), 5u);
    EXPECT_EQ(matches[1].Group("key").Value, "bb");
    EXPECT_EQ(matches[1].Group(2).Value, "22");
    EXPECT_FALSE(matches[1].Group(9).Success);
    EXPECT_FALSE(pair.Match("nothing here").Success());
    EXPECT_EQ(pair.Match("nothing here").Value(), "");

    Regex optional("(a)|(b)");
    // Only the second alternative takes part, so group 1 exists in the pattern but captured
    // nothing.
    auto m = optional.Match("b");
    EXPECT_FALSE(m.Group(1).Success);
    EXPECT_TRUE(m.Group(2).Success);
}

TEST(Regex, EmptyMatchesAdvance) {
    // The matches are empty at 0, "aaa" at 1 and empty at the end, 4. Without a forced step after
    // an empty match the search would stay at 0 forever.
    auto matches = Regex("a*").Matches("baaa");
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0].Value(), "");
    EXPECT_EQ(matches[1].Value(), "aaa");
    EXPECT_EQ(matches[2].Index(), 4u);
    EXPECT_EQ(Regex("x*").Replace("\xC3\xA9t\xC3\xA9", "-"), "-\xC3\xA9-t-\xC3\xA9-"); // never splits a character
}

TEST(Regex, ReplacementSyntax) {
    // The matches in "foo bo" are "oo" and "o". With one group, $10 reads as $1 followed by 0, and
    // unknown references stay as text. The text before a match comes from the original input,
    // hence "foo b" for the second.
    Regex word("(?<w>o+)");
    struct Case {
        const char* Replacement;
        const char* Expected;
    } cases[] = {
        {"[$1]", "f[oo] b[o]"},      {"[${w}]", "f[oo] b[o]"},  {"[${1}]", "f[oo] b[o]"},
        {"[$&]", "f[oo] b[o]"},      {"$$", "f$ b$"},           {"[$2]", "f[$2] b[$2]"},
        {"[$10]", "f[oo0] b[o0]"},   {"[${nope}]", "f[${nope}] b[${nope}]"},
        {"<$`>", "f<f> b<foo b>"},   {"<$'>", "f< bo> b<>"},    {"$", "f$ b$"},
    };
    for (const auto& c : cases) EXPECT_EQ(word.Replace("foo bo", c.Replacement), c.Expected) << c.Replacement;
}

TEST(Regex, OptionsAndErrors) {
    EXPECT_TRUE(Regex("^abc$", RegexOptions::IgnoreCase).IsMatch("ABC"));
    // Without Multiline the anchors would need the whole text to be word characters, and the
    // newline is not one.
    EXPECT_EQ(Regex("^\\w+$", RegexOptions::Multiline).Matches("one\ntwo").size(), 2u);
    EXPECT_TRUE(Regex("a.b", RegexOptions::Singleline).IsMatch("a\nb"));
    EXPECT_FALSE(Regex("a.b").IsMatch("a\nb"));
    EXPECT_THROW(Regex("(unclosed"), RegexError);
    EXPECT_THROW(Regex("\\p{NotAClass}"), RegexError);
    // Input that is not valid UTF-8 is searched, not rejected.
    EXPECT_EQ(Regex("b").Match("a\xFF" "b").Index(), 2u);
}

} // namespace
} // namespace Engine
