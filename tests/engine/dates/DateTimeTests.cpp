/*
 * Checks dates and time spans stored as counts of 100-nanosecond ticks, the packed 64-bit form
 * that also carries the kind of date, and a wall clock that tests can control. Now, UtcNow and
 * Today read that clock, which combines a system or frozen time, a zone offset and a shift. The
 * clock's settings are static, so they outlive a test unless they are reset.
 */
#include "engine/dates/DateTime.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class DateTimeTest : public ::testing::Test {
protected:
    // Puts back the system clock and zone and clears the shift, so a frozen time can't leak into
    // the next test.
    void TearDown() override {
        WallClock::UseSystemClock();
        WallClock::UseSystemTimeZone();
        WallClock::SetShift(TimeSpan(0));
    }
};

TEST_F(DateTimeTest, TicksCountFromYearOne) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(2024, 1, 1).Ticks(), 638396640000000000LL);
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621355968000000000LL);
    // A millisecond is 10,000 ticks, so the last whole millisecond of year 9999 is 9,999 ticks
    // short of the maximum.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
    DateTime d(2024, 3, 10, 14, 30, 5, 250);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 3);
    EXPECT_EQ(d.Day(), 10);
    EXPECT_EQ(d.Hour(), 14);
    EXPECT_EQ(d.Minute(), 30);
    EXPECT_EQ(d.Second(), 5);
    EXPECT_EQ(d.Millisecond(), 250);
    EXPECT_EQ(d.GetDayOfWeek(), DayOfWeek::Sunday);
    EXPECT_EQ(DateTime(2024, 1, 1).GetDayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(d.Date(), DateTime(2024, 3, 10));
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 14, 30, 5, 250));
}

TEST_F(DateTimeTest, LeapYearsAndDayOfYear) {
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
    // 31 days of January and 29 of February put 1 March at day 61 in a leap year.
    EXPECT_EQ(DateTime(2024, 3, 1).DayOfYear(), 61);
    EXPECT_EQ(DateTime(2000, 12, 31).Day(), 31); // the last day of a 400-year cycle
    EXPECT_EQ(DateTime(2000, 12, 31).Month(), 12);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
}

TEST_F(DateTimeTest, PackedFormOfUtcAndUnspecified) {
    DateTime utc(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    // The UTC kind sets bit 62: 4611686018427387904 plus the 638396640000000000 ticks of the date.
    // An unspecified date has no such mark and packs to its plain ticks.
    EXPECT_EQ(utc.ToBinary(), 5250082658427387904LL);
    DateTime back = DateTime::FromBinary(utc.ToBinary());
    EXPECT_EQ(back.Ticks(), utc.Ticks());
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);

    DateTime plain(2024, 1, 1);
    EXPECT_EQ(plain.ToBinary(), plain.Ticks());
    EXPECT_EQ(DateTime::FromBinary(plain.ToBinary()).Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(DateTime::FromBinary(0), DateTime());
}

TEST_F(DateTimeTest, PackedFormOfLocalIsTheMomentInTheReadersZone) {
    WallClock::SetTimeZoneOffset(TimeSpan(2, 0, 0));
    DateTime local(2024, 3, 10, 14, 30, 0, DateTimeKind::Local);
    int64_t packed = local.ToBinary();
    // A local date is stored as its UTC ticks with the sign bit set. Here 14:30 at +2 becomes
    // 12:30 UTC, or 638456706000000000 ticks, and adding the lowest 64-bit value gives this
    // number.
    EXPECT_EQ(packed, -8584915330854775808LL);
    EXPECT_LT(packed, 0);
    DateTime same = DateTime::FromBinary(packed);
    EXPECT_EQ(same.Kind(), DateTimeKind::Local);
    EXPECT_EQ(same.Ticks(), local.Ticks());

    WallClock::SetTimeZoneOffset(TimeSpan(5, 0, 0));
    DateTime elsewhere = DateTime::FromBinary(packed);
    // The stored moment is 12:30 UTC, so a reader at +5 sees 17:30. The hour changes but the
    // moment does not.
    EXPECT_EQ(elsewhere.Hour(), 17);
    EXPECT_EQ(elsewhere.ToUniversalTime().Ticks(), local.Ticks() - TimeSpan(2, 0, 0).Ticks());
}

TEST_F(DateTimeTest, LocalDatesNearYearOneWrapInThePackedForm) {
    WallClock::SetTimeZoneOffset(TimeSpan(3, 0, 0));
    DateTime early(1, 1, 1, 1, 0, 0, DateTimeKind::Local); // 22:00 the day before in UTC: below tick 0
    // The UTC time is two hours before tick 0, or -72,000,000,000 ticks. The packed form has no
    // room for a negative tick count, so reading must undo the wrap to get the same local ticks.
    DateTime back = DateTime::FromBinary(early.ToBinary());
    EXPECT_EQ(back.Ticks(), early.Ticks());
}

TEST_F(DateTimeTest, BadPackedValuesThrow) {
    // In both values the tick part, once the kind bits are taken off, is above MaxTicks. The first
    // is marked unspecified and the second UTC.
    EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), std::invalid_argument);
    EXPECT_THROW(DateTime::FromBinary(static_cast<int64_t>(0x7FFFFFFFFFFFFFFFULL)), std::invalid_argument);
}

TEST_F(DateTimeTest, WallClockCanBeFrozenAndStepped) {
    WallClock::SetUtcNow(DateTime(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc));
    WallClock::SetTimeZoneOffset(TimeSpan(-4, 0, 0));
    // Equality ignores the kind, so the kind is checked on its own.
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 5, 1, 10, 0, 0));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 5, 1, 6, 0, 0));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 5, 1));
    // Twenty hours later it is 06:00 UTC on 2 May, which is 02:00 at -4, so the local day has
    // changed too.
    WallClock::Advance(TimeSpan::FromHours(20));
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 5, 2));
    EXPECT_EQ(DateTime::Now().ToString(), "2024-05-02T02:00:00.0000000-04:00");
    EXPECT_EQ(DateTime::UtcNow().ToString(), "2024-05-02T06:00:00.0000000Z");
    WallClock::UseSystemClock();
    EXPECT_GT(DateTime::UtcNow().Year(), 2020);
}

// A shift moves every reading, frozen or from the system, universal and local alike, either way.
TEST_F(DateTimeTest, WallClockShiftMovesUniversalAndLocalNow) {
    WallClock::SetUtcNow(DateTime(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc));
    WallClock::SetTimeZoneOffset(TimeSpan(9, 0, 0));
    struct Case {
        int64_t Seconds;
        DateTime Utc, Local;
    };
    // 90,000 s is 25 hours, so 10:00 UTC becomes 11:00 the next day, and the +9 zone then gives
    // 20:00. Each shift replaces the one before it, so the last case returns to the frozen time.
    const Case cases[] = {
        {90'000, DateTime(2024, 5, 2, 11, 0, 0), DateTime(2024, 5, 2, 20, 0, 0)},
        {-3'600, DateTime(2024, 5, 1, 9, 0, 0), DateTime(2024, 5, 1, 18, 0, 0)},
        {0, DateTime(2024, 5, 1, 10, 0, 0), DateTime(2024, 5, 1, 19, 0, 0)},
    };
    for (const Case& c : cases) {
        WallClock::SetShift(TimeSpan::FromSeconds(static_cast<double>(c.Seconds)));
        EXPECT_EQ(WallClock::Shift().TotalSeconds(), static_cast<double>(c.Seconds));
        EXPECT_EQ(DateTime::UtcNow(), c.Utc) << c.Seconds;
        EXPECT_EQ(DateTime::Now(), c.Local) << c.Seconds;
        EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    }
    // Stepping a frozen clock keeps the shift on top.
    WallClock::SetShift(TimeSpan(1, 0, 0));
    WallClock::Advance(TimeSpan(2, 0, 0));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 5, 1, 13, 0, 0));

    // The system clock moves by the shift too (the two readings are taken a moment apart).
    WallClock::UseSystemClock();
    // The one-hour shift from above is still set and would spoil the first reading.
    WallClock::SetShift(TimeSpan(0));
    const DateTime before = DateTime::UtcNow();
    WallClock::SetShift(TimeSpan::FromSeconds(90'000));
    const double moved = (DateTime::UtcNow() - before).TotalSeconds();
    // The second reading comes later, so the difference can exceed the shift but not fall below
    // it. The upper bound leaves a minute for a slow run.
    EXPECT_GE(moved, 90'000.0);
    EXPECT_LT(moved, 90'060.0);

    // A shift past either end of the dates' range stops at the end instead of wrapping.
    WallClock::SetUtcNow(DateTime(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc));
    WallClock::SetShift(TimeSpan(DateTime::MaxTicks));
    EXPECT_EQ(DateTime::UtcNow().Ticks(), DateTime::MaxTicks);
    WallClock::SetShift(TimeSpan(-DateTime::MaxTicks));
    EXPECT_EQ(DateTime::UtcNow().Ticks(), 0);
}

TEST_F(DateTimeTest, Arithmetic) {
    DateTime d(2024, 1, 31, 12, 0, 0);
    // When the target month is shorter, the day moves back to its last day: 31 January becomes 29
    // February, and two months earlier becomes 30 November.
    EXPECT_EQ(d.AddMonths(1), DateTime(2024, 2, 29, 12, 0, 0));
    EXPECT_EQ(d.AddMonths(-2), DateTime(2023, 11, 30, 12, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    // Noon on 31 January plus 36 hours is midnight on 2 February.
    EXPECT_EQ(d.AddDays(1.5), DateTime(2024, 2, 2));
    EXPECT_EQ(d.AddSeconds(-0.5).Millisecond(), 500);
    EXPECT_EQ(d.AddHours(12).Day(), 1);
    EXPECT_EQ((DateTime(2024, 3, 1) - DateTime(2024, 2, 1)).TotalDays(), 29.0);
    EXPECT_EQ(d + TimeSpan(1, 0, 0), DateTime(2024, 1, 31, 13, 0, 0));
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 2));
    // Comparisons look at the clock value only.
    EXPECT_EQ(DateTime(2024, 1, 1, DateTimeKind::Utc), DateTime(2024, 1, 1, DateTimeKind::Local));
    EXPECT_THROW(DateTime::MaxValue().AddDays(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddTicks(-1), std::out_of_range);
}

TEST(TimeSpan, ComponentsAndText) {
    // Five arguments are days, hours, minutes, seconds and milliseconds, while three are hours,
    // minutes and seconds.
    TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    // The fraction has seven digits because it counts ticks: 5 ms is 50,000 ticks, written
    // 0050000. A zero fraction or zero days is left out.
    EXPECT_EQ(span.ToString(), "1.02:03:04.0050000");
    EXPECT_EQ(TimeSpan(0, 59, 59).ToString(), "00:59:59");
    EXPECT_EQ((-TimeSpan(1, 30, 0)).ToString(), "-01:30:00");
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_EQ(TimeSpan::FromSeconds(1.9).Ticks(), 19'000'000);
    // The lowest 64-bit value has no positive counterpart, so the text can't be made by simply
    // negating it.
    EXPECT_EQ(TimeSpan::FromTicks(INT64_MIN).ToString().substr(0, 1), "-");
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::overflow_error);
}

} // namespace
} // namespace Engine
