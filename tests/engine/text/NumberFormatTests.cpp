/*
 * Checks number formatting with tables of value, pattern and expected text, which Check runs
 * through FormatValue. The tables move from rounding and digit placeholders to scaling, sections
 * and exponents, then to the formats named by one letter. The last two tests call FormatNumber
 * directly, for non-finite values and for different numeric types.
 */
#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

// The literal's type is part of the case: a float and a double written alike can have different
// binary values.
struct Case {
    FormatArg Value;
    const char* Pattern;
    const char* Expected;
};

// EXPECT_EQ does not stop the loop, so one run reports every failing row, named by its pattern.
void Check(const std::vector<Case>& cases) {
    for (const auto& c : cases) EXPECT_EQ(FormatValue(c.Value, c.Pattern), c.Expected) << "pattern \"" << c.Pattern << "\"";
}

// Ties go away from zero, so -1.25 becomes -1.3, and a carry may add a digit, as 9.96 becomes
// 10.0. With "0.#" a fraction that rounds to zero vanishes with its point: 2.04 gives 2.
TEST(NumberFormat, CustomPatternsRoundHalfAwayFromZeroOnTheShortestText) {
    Check({
        {1.05f, "0.0", "1.1"},
        {2.45f, "0.0", "2.5"},
        {0.25f, "0.0", "0.3"},
        {-1.25f, "0.0", "-1.3"},
        {1.005, "0.00", "1.01"}, // the double's binary value lies below 1.005; its shortest text does not
        {0.05f, "0.0", "0.1"},
        {9.96f, "0.0", "10.0"},
        {0.5, "0", "1"},
        {-0.5, "0", "-1"},
        {1.5f, "0", "2"},
        {2.04f, "0.#", "2"},
        {2.05f, "0.#", "2.1"},
        {1.25, "0.###", "1.25"},
        {3, "0.0", "3.0"},
    });
}

TEST(NumberFormat, ZeroAfterRoundingHasNoSign) {
    Check({
        {-0.04f, "0.0", "0.0"},
        {-0.0f, "0.0", "0.0"},
        {-0.4, "0", "0"},
    });
}

// A 0 always prints a digit, while # prints nothing for a missing one. Digits fill from the right,
// so the seven of 1234567 use up the last two groups and leave the brackets empty.
TEST(NumberFormat, DigitPlaceholders) {
    Check({
        {7, "00", "07"},
        {123, "00", "123"},
        {-5, "00", "-05"},
        {0, "#", ""},
        {0, "#0", "0"},
        {0.5, "#.##", ".5"},
        {5, "#.##", "5"},
        {12.5, "000.000", "012.500"},
        {1.5, ".00", "1.50"},
        {1234567, "(###) ###-####", "() 123-4567"},
    });
}

// Each comma after the last integer digit divides by 1000: 1234567 becomes 1234.567, then 1,235.
// The percent sign multiplies by 100, while K is a plain literal and scales nothing.
TEST(NumberFormat, GroupingScalingAndPercent) {
    Check({
        {1234567, "#,##0", "1,234,567"},
        {999, "#,##0", "999"},
        {0, "#,##0", "0"},
        {-1234, "#,##0", "-1,234"},
        {1234.5f, "#,##0.00", "1,234.50"},
        {1234567, "#,##0,", "1,235"},
        {1500000, "0,,.0", "1.5"},
        {1234567890, "#,##0,,", "1,235"},
        {0.5f, "0%", "50%"},
        {0.1234, "0.0%", "12.3%"},
        {0.001234, "0.0\xE2\x80\xB0", "1.2\xE2\x80\xB0"},
        {2500, "0.#K", "2500K"},
    });
}

// Sections serve positive, negative and zero values. The negative section supplies its own sign,
// so -5 prints as (5), but an empty one falls back to the first section with a minus. The zero
// section also takes 0.4, which rounds to 0. In exponent form a carry moves the exponent: 99999
// gives 1.0E5.
TEST(NumberFormat, LiteralsSectionsAndExponents) {
    Check({
        {5, "0 'pts'", "5 pts"},
        {5, "0 \"pts\"", "5 pts"},
        {5, "\\#0", "#5"},
        {5, "'X'0", "X5"},
        {-5, "'X'0", "-X5"},
        {5, "X0", "5"}, // a letter and digits is a standard format: hexadecimal here
        {-5, "0;(0);zero", "(5)"},
        {5, "0;(0);zero", "5"},
        {0, "0;(0);zero", "zero"},
        {0.4, "0;(0);zero", "zero"},
        {-5, "0;;zero", "-5"},
        {1234.0, "0.00E+00", "1.23E+03"},
        {0.000123, "0.0e0", "1.2e-4"},
        {0, "0.0E+0", "0.0E+0"},
        {99999, "0.0E0", "1.0E5"},
    });
}

// Without a precision F uses two decimals. G3 turns to exponent form because 12345.678 has more
// integer digits than the three requested. The letter's case sets the case of hexadecimal digits.
TEST(NumberFormat, StandardFormats) {
    Check({
        {1234.5678, "N2", "1,234.57"},
        {1234, "N0", "1,234"},
        {2.45f, "F1", "2.5"},
        {3, "F", "3.00"},
        {3.0, "F", "3.00"},
        {7, "D3", "007"},
        {-7, "D3", "-007"},
        {0.256, "P0", "26 %"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {1234.5678, "E2", "1.23E+003"},
        {12345.678, "G3", "1.23E+04"},
        {0.5f, "R", "0.5"},
        {1234.5, "C", "\xC2\xA4" "1,234.50"},
    });
}

// Non-finite values ignore the pattern.
TEST(NumberFormat, NonFiniteValues) {
    float nan = std::numeric_limits<float>::quiet_NaN();
    double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FormatNumber(nan, "0.0"), "NaN");
    EXPECT_EQ(FormatNumber(inf, "#,##0"), "Infinity");
    EXPECT_EQ(FormatNumber(-inf, ""), "-Infinity");
}

TEST(NumberFormat, FormatNumberTakesAnyNumericType) {
    EXPECT_EQ(FormatNumber(1234567LL, "#,##0"), "1,234,567");
    EXPECT_EQ(FormatNumber(2.5f, "0.0"), "2.5");
    EXPECT_EQ(FormatNumber(42u, ""), "42");
}

} // namespace
} // namespace Engine
