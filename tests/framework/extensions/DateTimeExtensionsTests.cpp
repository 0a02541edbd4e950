/*
 * Checks two date helpers against literal dates: one turns a UTC date into whole seconds from the
 * start of 1970, the other counts calendar days from a first date to a second. The tests share no
 * state.
 */
#include "framework/extensions/DateTimeExtensions.h"

#include <gtest/gtest.h>

using Corvane::Extensions::DateTimeExtensions;
using Engine::DateTime;
using Engine::DateTimeKind;

TEST(DateTimeExtensionsTests, TotalSecondsCutsTheFraction) {
    EXPECT_EQ(DateTimeExtensions::TotalSeconds(DateTime(1970, 1, 1, 0, 0, 1, 900, DateTimeKind::Utc)), 1);
    EXPECT_EQ(DateTimeExtensions::TotalSeconds(DateTime(1970, 1, 1, DateTimeKind::Utc)), 0);
    // This moment is 1.9 s before 1970, so cutting toward zero gives -1 where rounding down would
    // give -2.
    EXPECT_EQ(DateTimeExtensions::TotalSeconds(DateTime(1969, 12, 31, 23, 59, 58, 100, DateTimeKind::Utc)), -1);
    EXPECT_EQ(DateTimeExtensions::TotalSeconds(DateTime(2024, 1, 1, DateTimeKind::Utc)), 1704067200);
}

// The time of day plays no part: two minutes across midnight count as 1. From 2023-03-01 (day 60)
// to 2024-02-01 (day 32) the delta is 365 - 60 + 32 = 337.
TEST(DateTimeExtensionsTests, DayOfYearDelta) {
    struct Case {
        DateTime A;
        DateTime B;
        int Expected;
    };
    const Case cases[] = {
        {DateTime(2023, 12, 31), DateTime(2024, 1, 1), 1},
        {DateTime(2024, 12, 31), DateTime(2025, 1, 1), 1},
        {DateTime(2024, 1, 1), DateTime(2024, 12, 31), 365},
        {DateTime(2024, 3, 10), DateTime(2024, 3, 1), -9},
        {DateTime(2023, 3, 1), DateTime(2024, 2, 1), 337},
        {DateTime(2024, 5, 5, 23, 59, 0), DateTime(2024, 5, 6, 0, 1, 0), 1},
        {DateTime(2024, 5, 5, 0, 1, 0), DateTime(2024, 5, 5, 23, 59, 0), 0},
        // Beyond one year of wrap the delta stays a plain calendar difference.
        {DateTime(2020, 1, 1), DateTime(2024, 1, 1), 1461},
        {DateTime(2025, 1, 1), DateTime(2024, 12, 31), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeExtensions::GetDayOfYearDelta(c.A, c.B), c.Expected) << c.A.ToString() << " " << c.B.ToString();
    }
}
