/*
 * Checks the number formatters, the rounding rules and the cached number texts. Formatters and
 * rounding rules share one scheme: an ordered list of rules, each with a minimum value and a
 * divider, where the first rule whose minimum the amount reaches is applied and an amount below
 * them all passes through unchanged. The tables therefore depend on rule order as much as on the
 * arithmetic. The int variants are held to the same behaviour as the long ones, including at the
 * limits of their type.
 */
#include "framework/formatters/IntFormatter.h"
#include "framework/formatters/LongFormatter.h"
#include "framework/formatters/LongRoundingRule.h"
#include "framework/formatters/NumericStringExtensions.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using namespace Corvane::Formatters;

namespace {

// Authored from the highest threshold down, as the content does.
LongFormatter BalanceFormatter() {
    // Each rule is the minimum value, the divider and the format. With the largest first,
    // 2,500,000 meets the million rule before it can match the thousand rule.
    return LongFormatter({{1'000'000'000, 1e9f, "{0:0.#}B"}, {1'000'000, 1e6f, "{0:0.#}M"}, {1'000, 1000.0f, "{0:0.#}K"}});
}

} // namespace

TEST(LongFormatterTests, FormatTable) {
    const LongFormatter formatter = BalanceFormatter();
    struct Case {
        int64_t Value;
        const char* Expected;
    };
    // 1250 / 1000 = 1.25 prints as 1.3, so a half rounds up here. 999,999 prints as 1000K and not
    // 1M because the rule is picked from the raw amount, before 999.999 is rounded. -5 is below
    // every minimum and prints plainly.
    for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{-5, "-5"}, Case{1000, "1K"}, Case{1250, "1.3K"},
                          Case{1249, "1.2K"}, Case{999'999, "1000K"}, Case{2'500'000, "2.5M"},
                          Case{1'000'000'000, "1B"}, Case{123'456'789'012LL, "123.5B"}}) {
        EXPECT_EQ(formatter.Format(c.Value), c.Expected) << c.Value;
    }
}

TEST(LongFormatterTests, RulesAreTestedInStoredOrder) {
    const LongFormatter formatter({{1'000, 1000.0f, "{0:0.0}K"}, {1'000'000, 1e6f, "{0:0.0}M"}});
    // The thousand rule comes first and already matches, so the million rule is never reached.
    EXPECT_EQ(formatter.Format(2'500'000), "2500.0K");
    EXPECT_EQ(LongFormatter().Format(-42), "-42");
}

TEST(LongFormatterTests, AmountsBeyondSinglePrecisionPrintExactly) {
    // 16,777,217 is the first integer a float cannot hold.
    const LongFormatter grouped({{0, 1.0f, "{0:#,##0}"}});
    // A divider of 1 must not push the amount through a float, which would turn 16,777,217 into
    // 16,777,216.
    EXPECT_EQ(grouped.Format(16'777'217), "16,777,217");
    EXPECT_EQ(grouped.Format(9'007'199'254'740'991LL), "9,007,199,254,740,991");
    const IntFormatter intGrouped({{0, 1.0f, "{0:#,##0}"}});
    EXPECT_EQ(intGrouped.Format(123'456'789), "123,456,789");
    EXPECT_EQ(intGrouped.Format(std::numeric_limits<int32_t>::max()), "2,147,483,647");
}

TEST(LongFormatterTests, UnusableDividerLeavesTheValueAndWarnsOnce) {
    Engine::LogCapture log;
    const LongFormatter formatter({{1000, 0.0f, "{0:0.0}K"}, {0, -1.0f, "{0}"}});
    EXPECT_EQ(formatter.Format(5000), "5000");
    EXPECT_EQ(formatter.Format(6000), "6000");
    EXPECT_EQ(formatter.Format(5), "5");
    // 5000 and 6000 both hit the zero divider but give one warning together; 5 falls to the second
    // rule, whose negative divider gives the other.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "LongFormatter"));

    const IntFormatter nanDivider({{0, std::nanf(""), "{0}"}});
    EXPECT_EQ(nanDivider.Format(7), "7");
    // The capture is still the same one, so this is the two earlier warnings plus one for the NaN
    // divider.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 3);
}

TEST(IntFormatterTests, BehavesLikeTheLongFormatter) {
    const IntFormatter formatter({{1'000'000, 1e6f, "{0:0.##}M"}, {1'000, 1000.0f, "{0:0.#}K"}});
    EXPECT_EQ(formatter.Format(999), "999");
    EXPECT_EQ(formatter.Format(1000), "1K");
    EXPECT_EQ(formatter.Format(1'234'567), "1.23M");
    EXPECT_EQ(formatter.Format(std::numeric_limits<int32_t>::min()), "-2147483648");
}

TEST(FormatterJsonTests, RulesLoadFromSettingsData) {
    const auto formatter = nlohmann::json::parse(R"({"_rules":[{"MinValue":1000,"Divider":1000,"Format":"{0:0.#}K"}]})")
                               .get<LongFormatter>();
    EXPECT_EQ(formatter.Format(1500), "1.5K");
    const auto rounding = nlohmann::json::parse(R"({"_rules":[{"MinValue":0,"Divider":100}]})").get<LongRoundingRule>();
    // 1950 / 100 = 19.5, a tie that goes to the even 20.
    EXPECT_EQ(rounding.Round(1950), 2000);
    // The divider has no default: a rule without one fails to load.
    EXPECT_THROW(nlohmann::json::parse(R"({"_rules":[{"MinValue":0}]})").get<LongRoundingRule>(), nlohmann::json::exception);
}

TEST(RoundingRuleTests, RoundsHalfToEven) {
    const LongRoundingRule rounding({{10'000, 1000}, {1'000, 1000}, {0, 100}});
    struct Case {
        int64_t Value;
        int64_t Expected;
    };
    // Ties go to the even multiple: 2.5 thousands become 2 and 3.5 become 4. 999 falls to the last
    // rule, where 9.99 hundreds round to 10 and give 1000; 50 is half a hundred and goes to 0. -50
    // is below every minimum and stays as it is.
    for (const Case& c : {Case{2499, 2000}, Case{2500, 2000}, Case{2501, 3000}, Case{3500, 4000}, Case{1000, 1000},
                          Case{999, 1000}, Case{50, 0}, Case{150, 200},
                          Case{-50, -50}, Case{123'456'789'012'345LL, 123'456'789'012'000LL}}) {
        EXPECT_EQ(rounding.Round(c.Value), c.Expected) << c.Value;
    }
    const LongRoundingRule hundreds({{0, 100}});
    EXPECT_EQ(hundreds.Round(1949), 1900);
    EXPECT_EQ(hundreds.Round(1950), 2000);
    // Starting at the lowest int64 makes the rule cover negative amounts as well, which a minimum
    // of 0 would leave unrounded.
    const LongRoundingRule negatives({{std::numeric_limits<int64_t>::min(), 1000}});
    EXPECT_EQ(negatives.Round(-2500), -2000);
    EXPECT_EQ(negatives.Round(-3500), -4000);
    EXPECT_EQ(negatives.Round(-2501), -3000);
    // The nearest multiple beyond the range gives the nearest one inside it.
    EXPECT_EQ(negatives.Round(std::numeric_limits<int64_t>::max()), 9'223'372'036'854'775'000LL);
    EXPECT_EQ(negatives.Round(std::numeric_limits<int64_t>::min()), -9'223'372'036'854'775'000LL);
    EXPECT_EQ(LongRoundingRule().Round(1234), 1234);
}

TEST(RoundingRuleTests, IntTwinAndUnusableDividers) {
    const IntRoundingRule rounding({{0, 1000}});
    EXPECT_EQ(rounding.Round(2500), 2000);
    EXPECT_EQ(rounding.Round(3500), 4000);
    EXPECT_EQ(rounding.Round(-1), -1); // below every rule
    // The nearest multiple, 2,147,484,000, doesn't fit in an int32, so the one below it is
    // returned.
    EXPECT_EQ(rounding.Round(std::numeric_limits<int32_t>::max()), 2'147'483'000);

    Engine::LogCapture log;
    const LongRoundingRule zero({{0, 0}});
    EXPECT_EQ(zero.Round(2500), 2500);
    EXPECT_EQ(zero.Round(2600), 2600);
    const IntRoundingRule negative({{0, -10}});
    EXPECT_EQ(negative.Round(25), 25);
    // One warning from each rule set, although the zero divider was hit twice.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2);
}

TEST(NumericStringExtensionsTests, CachedTexts) {
    using Corvane::Utils::NumericStringExtensions;
    EXPECT_EQ(NumericStringExtensions::ToCachedString(0), "0");
    EXPECT_EQ(NumericStringExtensions::ToCachedString(999), "999");
    EXPECT_EQ(NumericStringExtensions::ToCachedString(1000), "1000");
    EXPECT_EQ(NumericStringExtensions::ToCachedString(-1), "-1");
    // Compares the entries themselves, not their text: asking twice must give the same stored
    // string.
    EXPECT_EQ(NumericStringExtensions::CachedEntry(7), NumericStringExtensions::CachedEntry(7));
    EXPECT_EQ(*NumericStringExtensions::CachedEntry(7), "7");
    // 1000 and -1 have no stored entry, yet ToCachedString above still returns text for them.
    EXPECT_EQ(NumericStringExtensions::CachedEntry(1000), nullptr);
    EXPECT_EQ(NumericStringExtensions::CachedEntry(-1), nullptr);
}
