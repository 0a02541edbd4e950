/*
 * Pins the text that Format builds from brace patterns: which argument an index picks, how the
 * part after the colon shapes it, how width pads it, and which patterns raise FormatError. The
 * checks are independent of each other and compare the whole result, so stray spaces or lost
 * literals fail too.
 */
#include "engine/text/CompositeFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace Engine {
namespace {

TEST(CompositeFormat, FormatsTheGamesPatterns) {
    EXPECT_EQ(Format("{0}", 5), "5");
    EXPECT_EQ(Format("{0}/{1}", 3, 10), "3/10");
    // As binary, 1.05f lies just below 1.05 and would round to 1.0; the expected 1.1 needs
    // rounding on the decimal text.
    EXPECT_EQ(Format("{0:0.0}", 1.05f), "1.1");
    EXPECT_EQ(Format("{0:0.0}", 2.45f), "2.5");
    EXPECT_EQ(Format("{0:00}", 7), "07");
    EXPECT_EQ(Format("{0:0.#}", 1.5f), "1.5");
    EXPECT_EQ(Format("{0:0.#}", 2.0f), "2");
    EXPECT_EQ(Format("X{0:0.0}", 1.5f), "X1.5");
    EXPECT_EQ(Format("X{0:0.0}", 2.0f), "X2.0");
    EXPECT_EQ(Format("X{0:0.0}", 149 / 10.0f), "X14.9");
    EXPECT_EQ(Format("{0}%", 50), "50%");
    EXPECT_EQ(Format("{0:00}m:{1:00}s", 0, 59), "00m:59s");
    EXPECT_EQ(Format("{0:00}h:{1:00}m:{2:00}s", 1, 0, 0), "01h:00m:00s");
    EXPECT_EQ(Format("{0}x{1}_Critterhold_{2}.png", 1080, 1920, "2024"), "1080x1920_Critterhold_2024.png");
    EXPECT_EQ(Format("Level {0} of {1}: {2}", 3, 10, std::string("go")), "Level 3 of 10: go");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
}

TEST(CompositeFormat, ArgumentsMayRepeatAndComeInAnyOrder) {
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("{0}", true), "True");
    EXPECT_EQ(Format("{0:0.0}", "text ignores patterns"), "text ignores patterns");
}

TEST(CompositeFormat, BracesAndAlignment) {
    EXPECT_EQ(Format("{{0}}", 1), "{0}");
    // Read from the left: {{ gives a literal brace, {0} gives 1, and the last }} gives the closing
    // brace.
    EXPECT_EQ(Format("{{{0}}}", 1), "{1}");
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    // The number is formatted first, 1.25 to 1.3, and its three characters are then padded to six.
    EXPECT_EQ(Format("[{0,6:0.0}]", 1.25f), "[   1.3]");
    EXPECT_EQ(Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]"); // width counts characters, not bytes
    // A space is accepted after the index but not before it; "{ 0}" is among the malformed
    // patterns below.
    EXPECT_EQ(Format("[{0 }]", 1), "[1]");
}

TEST(CompositeFormat, FloatAndDoubleKeepTheirShortestText) {
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");
    EXPECT_EQ(Format("{0}", 0.1), "0.1");
    // Widening to double keeps the float's binary error, so more digits are needed to identify the
    // value.
    EXPECT_EQ(Format("{0}", static_cast<double>(0.1f)), "0.10000000149011612");
    EXPECT_EQ(Format("{0}", 1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(Format("{0}", 1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(Format("{0}", 2.5f), "2.5");
    EXPECT_EQ(Format("{0}", 100.0f), "100");
    EXPECT_EQ(Format("{0}", -0.0f), "-0");
    EXPECT_EQ(Format("{0}", 1e20), "1E+20");
    EXPECT_EQ(Format("{0}", 1.5e-7f), "1.5E-07");
    EXPECT_EQ(Format("{0}", 0.0001), "0.0001");
    EXPECT_EQ(Format("{0}", 123456789012345.0), "123456789012345");
}

TEST(CompositeFormat, IntegersOfEveryWidth) {
    EXPECT_EQ(Format("{0}", std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(Format("{0}", std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(Format("{0:#,##0}", std::numeric_limits<int64_t>::max()), "9,223,372,036,854,775,807");
    // Hexadecimal shows two's complement at the argument's own width: eight digits for int, four
    // for int16_t.
    EXPECT_EQ(Format("{0:X}", -1), "FFFFFFFF");
    EXPECT_EQ(Format("{0:X}", static_cast<int16_t>(-1)), "FFFF");
    EXPECT_EQ(Format("{0}", static_cast<uint8_t>(200)), "200");
}

TEST(CompositeFormat, MalformedPatternsThrow) {
    // All of these are formatted with a single argument, so "{1}" fails for its index, not its
    // syntax.
    const char* bad[] = {"{0", "{", "}", "a}b", "{a}", "{-1}", "{0,}", "{0,x}", "{ 0}", "{0:0{}", "{1}", "{1000000}", "{0,1000000}"};
    for (const char* pattern : bad) EXPECT_THROW(Format(pattern, 1), FormatError) << pattern;
    EXPECT_THROW(Format("{0}"), FormatError);
    EXPECT_THROW(Format("{0:Q}", 1), FormatError);
    EXPECT_THROW(Format("{0:D}", 1.5f), FormatError);
}

} // namespace
} // namespace Engine
