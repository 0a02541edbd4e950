/*
 * Checks the conversion between separated words and camel case, and two regular expression
 * helpers, with tables of literal input and expected output.
 */
#include "framework/extensions/StringExtensions.h"

#include <gtest/gtest.h>

using Corvane::Basics::Extensions::StringExtensions;
using Corvane::Extensions::RegexExtensions;

TEST(StringExtensionsTests, ToCamelCase) {
    struct Case {
        const char* Input;
        const char* Expected;
    };
    // A word wholly in capitals keeps them, other words are lowered after their first letter. The
    // last expected literal is split because the hex escape would otherwise swallow the B and a of
    // Bar.
    for (const Case& c : {Case{"hello_world-foo", "HelloWorldFoo"}, Case{"HELLO_world", "HELLOWorld"},
                          Case{"mIxEd case", "MixedCase"}, Case{"", ""}, Case{"__a__", "A"},
                          Case{"level 2_boss", "Level2Boss"}, Case{"x", "X"}, Case{"caf\xC3\xA9_bar", "Caf\xC3\xA9" "Bar"}}) {
        EXPECT_EQ(StringExtensions::ToCamelCase(c.Input), c.Expected) << c.Input;
    }
}

TEST(StringExtensionsTests, SplitCamelCase) {
    struct Case {
        const char* Input;
        const char* Expected;
    };
    // A run of capitals stays together, but its last capital opens the next word when a small
    // letter follows: HTMLP + arser becomes HTML Parser.
    for (const Case& c : {Case{"myHTMLParser", "My HTML Parser"}, Case{"a", "A"}, Case{"", ""},
                          Case{"SkinShopPopup", "Skin Shop Popup"}, Case{"level2Boss", "Level 2 Boss"},
                          Case{"ABC", "ABC"}}) {
        EXPECT_EQ(StringExtensions::SplitCamelCase(c.Input), c.Expected) << c.Input;
    }
}

TEST(StringExtensionsTests, RegexHelpers) {
    EXPECT_EQ(StringExtensions::GetRegexMatch("level_12_gym", "\\d+"), "12");
    EXPECT_EQ(StringExtensions::GetRegexMatch("level", "\\d+"), "");
    // A malformed pattern throws, while a missing match gives an empty string.
    EXPECT_THROW(StringExtensions::GetRegexMatch("level", "("), Engine::RegexError);
    EXPECT_EQ(RegexExtensions::KeepMatching(Engine::Regex("[0-9]"), "a1b22c3"), "1223");
    EXPECT_EQ(RegexExtensions::KeepMatching(Engine::Regex("[0-9]"), "abc"), "");
}
