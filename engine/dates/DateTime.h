#pragma once

#include "engine/dates/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A date and time of day in 100-ns ticks from 0001-01-01 00:00 (proleptic Gregorian calendar),
// with a kind telling whether the clock value is universal time, local time or unspecified.
// Comparisons and subtraction look at the clock values alone, as the stored forms expect.
// Anything that would leave years 1..9999 throws std::out_of_range.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL; // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000LL;

    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // Now, from the wall clock (the system clock unless a test set one).
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value._ticks, kind); }

    // The packed 64-bit form: the ticks in the low 62 bits, the kind in the top two
    // (01 UTC, 10 local, 00 unspecified). A local date is stored as its universal ticks
    // shifted by the zone offset, so it comes back as the same moment in the reader's zone;
    // its values are negative. FromBinary throws std::invalid_argument for ticks out of range.
    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t data);

    int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    DayOfWeek GetDayOfWeek() const;
    int Hour() const { return static_cast<int>((_ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((_ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay, _kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    // A local date converts with the zone's offset at that moment; an unspecified one
    // counts as local for ToUniversalTime and as universal for ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    // Calendar steps: the day is clamped to the target month's length (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(_ticks - other._ticks); }
    bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

    // Round-trip text: "yyyy-MM-ddTHH:mm:ss.fffffff", then "Z" for UTC or the zone offset for local.
    std::string ToString() const;

private:
    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

// The wall clock and the local zone the dates read. Both follow the system by default;
// tests freeze the clock at a chosen moment, step it, and fix the zone offset.
class WallClock {
public:
    static void SetUtcNow(DateTime utc);
    static void Advance(TimeSpan span);
    static void UseSystemClock();
    static bool IsFrozen();

    // A shift added to every reading of the clock, system or frozen (the local time follows, as
    // it is the universal time read in the zone): a run moved into the future sees timers end
    // without waiting. Readings stay within the dates' range. Zero by default; UseSystemClock
    // keeps it.
    static void SetShift(TimeSpan shift);
    static TimeSpan Shift();

    static void SetTimeZoneOffset(TimeSpan offset);
    static void UseSystemTimeZone();
    // The local zone's offset from UTC at a universal moment.
    static TimeSpan UtcOffset(int64_t utcTicks);
    // The offset to apply to a local clock value to get universal time.
    static TimeSpan LocalOffset(int64_t localTicks);

    static int64_t UtcNowTicks();
};

} // namespace Engine
