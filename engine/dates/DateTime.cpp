/*
 * Converts between calendar fields, packed 64-bit values and 100-ns tick counts, and supplies the
 * current time from an adjustable clock and zone. A date holds just ticks and a kind; Split works
 * out its calendar fields on demand. Local conversions ask WallClock for an offset, so the text
 * and packed form of a local date depend on the zone set at the time of the call. The clock
 * settings are shared by the whole process behind one mutex, which is not recursive: code holding
 * it must not call another WallClock method.
 */
#include "engine/dates/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace Engine {
namespace {

// Entry m is the number of days before month m + 1, so a month's length is the difference of two
// neighbours: February is 59 - 31 = 28.
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// Lengths of the calendar's repeating cycles: 400 years hold 97 leap days, and 100 years hold one
// day fewer than 25 four-year groups (36525 - 1).
constexpr int64_t DaysPer400Years = 146097;
constexpr int64_t DaysPer100Years = 36524;
constexpr int64_t DaysPer4Years = 1461;
constexpr uint64_t KindUtc = 0x4000000000000000ULL;
constexpr uint64_t KindLocal = 0x8000000000000000ULL;
constexpr uint64_t TicksMask = 0x3FFFFFFFFFFFFFFFULL;
// One past the largest value the 62 tick bits can hold; ToBinary adds it and FromBinary subtracts
// it to carry negative ticks.
constexpr int64_t TicksCeiling = 0x4000000000000000LL;

// Returns its argument so that a constructor can check ticks inside its initialiser list.
int64_t CheckedTicks(int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) throw std::out_of_range("DateTime: ticks out of range");
    return ticks;
}

int64_t DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) throw std::out_of_range("DateTime: year or month out of range");
    const int* days = DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1]) throw std::out_of_range("DateTime: day out of range");
    int64_t y = year - 1;
    // Whole days since 0001-01-01, with the leap days of the finished years added. For 1970-01-01,
    // y is 1969: 718685 + 492 - 19 + 4 = 719162 days, which matches UnixEpochTicks.
    int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

int64_t TimeToTicks(int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::out_of_range("DateTime: time of day out of range");
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

struct YearMonthDay {
    int Year, Month, Day, DayOfYear;
};

// Peels off 400-, 100-, 4- and 1-year blocks, leaving a zero-based day of the year. The two caps
// matter on 2000-12-31, day 730484: after four 400-year blocks 146096 days remain, which divide
// into 4 centuries, capped to 3. Then 24 four-year blocks leave 1460 days, again 4 years capped to
// 3, so n ends at 365, the 366th day of 2000.
YearMonthDay Split(int64_t ticks) {
    int64_t n = ticks / TimeSpan::TicksPerDay;
    int64_t y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    int64_t y100 = n / DaysPer100Years;
    if (y100 == 4) y100 = 3; // the last day of a 400-year cycle
    n -= y100 * DaysPer100Years;
    int64_t y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3; // the last day of a leap year
    n -= y1 * 365;
    int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    int dayOfYear = static_cast<int>(n) + 1;
    const int* days = DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    int month = 1;
    while (n >= days[month]) ++month;
    return {year, month, static_cast<int>(n - days[month - 1]) + 1, dayOfYear};
}

// An empty optional means the system's value is used. The shift is kept apart from the frozen time
// so that either can change without disturbing the other.
struct ClockState {
    std::mutex Mutex;
    std::optional<int64_t> FrozenUtcTicks;
    std::optional<int64_t> FixedOffsetTicks;
    int64_t ShiftTicks = 0;
};

// A function-local static is built on first use, under the language's thread-safe initialisation,
// so dates also work during the start-up of other globals.
ClockState& Clock() {
    static ClockState state;
    return state;
}

int64_t SystemUtcTicks() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

// Asks the system for the offset in force at that moment, daylight saving included. localtime_r
// fills the caller's buffer, so threads do not share a result; a failed conversion counts as UTC.
int64_t SystemOffsetTicks(int64_t utcTicks) {
    int64_t seconds = (utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

} // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _ticks(CheckedTicks(ticks)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : _ticks(DateToTicks(year, month, day)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : _ticks(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, kind) {
    // Checked after the delegated constructor has run. At most 999 ms is added to a whole second,
    // so the sum cannot leave the day and needs no second range check.
    if (millisecond < 0 || millisecond > 999) throw std::out_of_range("DateTime: millisecond out of range");
    _ticks += millisecond * TimeSpan::TicksPerMillisecond;
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime: year out of range");
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw std::out_of_range("DateTime: month out of range");
    const int* days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return days[month] - days[month - 1];
}

DateTime DateTime::UtcNow() { return DateTime(WallClock::UtcNowTicks(), DateTimeKind::Utc); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::Today() { return Now().Date(); }

int DateTime::Year() const { return Split(_ticks).Year; }
int DateTime::Month() const { return Split(_ticks).Month; }
int DateTime::Day() const { return Split(_ticks).Day; }
int DateTime::DayOfYear() const { return Split(_ticks).DayOfYear; }
// Day 719162, 1970-01-01, gives 719163 % 7 = 4, a Thursday.
DayOfWeek DateTime::GetDayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

int64_t DateTime::ToBinary() const {
    switch (_kind) {
    case DateTimeKind::Utc: return static_cast<int64_t>(static_cast<uint64_t>(_ticks) | KindUtc);
    case DateTimeKind::Unspecified: return _ticks;
    case DateTimeKind::Local: break;
    }
    int64_t ticks = _ticks - WallClock::LocalOffset(_ticks).Ticks();
    // A local time near year 1 in a zone ahead of UTC goes below zero: midnight on 0001-01-01 at
    // +02:00 is minus two hours. Wrapping it keeps the sign out of the kind bits.
    if (ticks < 0) ticks += TicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | KindLocal);
}

DateTime DateTime::FromBinary(int64_t data) {
    auto bits = static_cast<uint64_t>(data);
    auto ticks = static_cast<int64_t>(bits & TicksMask);
    // The local bit is tested first, so a value with both top bits set is read as local.
    if (bits & KindLocal) {
        // Universal ticks, possibly wrapped below zero by a negative zone offset near year 1.
        if (ticks > TicksCeiling - TimeSpan::TicksPerDay) ticks -= TicksCeiling;
        // The offset lookup gets zero for a wrapped value, while the sum still uses the negative
        // ticks, which restores the original local time.
        int64_t local = ticks + WallClock::UtcOffset(ticks < 0 ? 0 : ticks).Ticks();
        if (local < 0 || local > MaxTicks) throw std::invalid_argument("DateTime: packed local date out of range");
        return DateTime(local, DateTimeKind::Local);
    }
    if (ticks > MaxTicks) throw std::invalid_argument("DateTime: packed ticks out of range");
    return DateTime(ticks, (bits & KindUtc) ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    int64_t ticks = _ticks - WallClock::LocalOffset(_ticks).Ticks();
    // Near the ends of the range the conversion saturates instead of throwing, as ToLocalTime also
    // does.
    if (ticks < 0) ticks = 0;
    if (ticks > MaxTicks) ticks = MaxTicks;
    return DateTime(ticks, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    int64_t ticks = _ticks + WallClock::UtcOffset(_ticks).Ticks();
    if (ticks < 0) ticks = 0;
    if (ticks > MaxTicks) ticks = MaxTicks;
    return DateTime(ticks, DateTimeKind::Local);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares against the room left on either side, because adding first could overflow.
    if ((ticks > 0 && ticks > MaxTicks - _ticks) || (ticks < 0 && ticks < -_ticks))
        throw std::out_of_range("DateTime: result out of range");
    return DateTime(_ticks + ticks, _kind);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddTicks(TimeSpan::FromMilliseconds(milliseconds).Ticks());
}
// Like the other fractional steps here, this converts through TimeSpan and leaves the range check
// to AddTicks.
DateTime DateTime::AddSeconds(double seconds) const { return AddTicks(TimeSpan::FromSeconds(seconds).Ticks()); }
DateTime DateTime::AddMinutes(double minutes) const { return AddTicks(TimeSpan::FromMinutes(minutes).Ticks()); }
DateTime DateTime::AddHours(double hours) const { return AddTicks(TimeSpan::FromHours(hours).Ticks()); }
DateTime DateTime::AddDays(double days) const { return AddTicks(TimeSpan::FromDays(days).Ticks()); }

DateTime DateTime::AddMonths(int months) const {
    // The bound keeps the month sums well inside int.
    if (months < -120000 || months > 120000) throw std::out_of_range("DateTime: months out of range");
    auto date = Split(_ticks);
    int index = date.Month - 1 + months;
    // Division rounds down, not toward zero, so negative indexes land in the previous year.
    // January 2024 minus one month has index -1: (-1 - 11) / 12 = -1 gives 2023, and -1 + 12 + 1
    // gives month 12.
    int year = date.Year + (index >= 0 ? index / 12 : (index - 11) / 12);
    int month = index - (index >= 0 ? index / 12 : (index - 11) / 12) * 12 + 1;
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime: result out of range");
    int day = std::min(date.Day, DaysInMonth(year, month));
    // The remainder carries the time of day over unchanged.
    return DateTime(DateToTicks(year, month, day) + _ticks % TimeSpan::TicksPerDay, _kind);
}

DateTime DateTime::AddYears(int years) const {
    // Keeps the product below from overflowing; 10000 years is exactly the 120000 months AddMonths
    // accepts. February 29 becomes February 28 when the target year is not a leap year.
    if (years < -10000 || years > 10000) throw std::out_of_range("DateTime: years out of range");
    return AddMonths(years * 12);
}

std::string DateTime::ToString() const {
    auto date = Split(_ticks);
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07d", date.Year, date.Month, date.Day,
                          Hour(), Minute(), Second(), static_cast<int>(_ticks % TimeSpan::TicksPerSecond));
    if (_kind == DateTimeKind::Utc) {
        std::snprintf(buffer + n, sizeof buffer - n, "Z");
    } else if (_kind == DateTimeKind::Local) {
        int64_t offset = WallClock::LocalOffset(_ticks).Ticks() / TimeSpan::TicksPerMinute;
        char sign = offset < 0 ? '-' : '+';
        // The sign is printed separately so that hours and minutes are both positive: -210 minutes
        // becomes -03:30.
        if (offset < 0) offset = -offset;
        std::snprintf(buffer + n, sizeof buffer - n, "%c%02d:%02d", sign, static_cast<int>(offset / 60),
                      static_cast<int>(offset % 60));
    }
    return buffer;
}

void WallClock::SetUtcNow(DateTime utc) {
    auto& clock = Clock();
    std::lock_guard lock(clock.Mutex);
    // The shift is still added on reading, so with a one-hour shift UtcNow reports an hour after
    // this value.
    clock.FrozenUtcTicks = utc.Ticks();
}

void WallClock::Advance(TimeSpan span) {
    auto& clock = Clock();
    std::lock_guard lock(clock.Mutex);
    // Advancing a running clock also freezes it, at the system time plus the span. The shift is
    // left out here because UtcNowTicks adds it later.
    int64_t now = clock.FrozenUtcTicks.value_or(SystemUtcTicks());
    clock.FrozenUtcTicks = CheckedTicks(now + span.Ticks());
}

void WallClock::UseSystemClock() {
    auto& clock = Clock();
    std::lock_guard lock(clock.Mutex);
    clock.FrozenUtcTicks.reset();
}

bool WallClock::IsFrozen() {
    auto& clock = Clock();
    std::lock_guard lock(clock.Mutex);
    return clock.FrozenUtcTicks.has_value();
}

void WallClock::SetTimeZoneOffset(TimeSpan offset) {
    auto& clock = Clock();
    std::lock_guard lock(clock.Mutex);
    // A fixed offset applies to every moment, with no daylight saving change.
    clock.FixedOffsetTicks = offset.Ticks();
}

void WallClock::UseSystemTimeZone() {
    auto& clock = Clock();
    std::lock_guard lock(clock.Mutex);
    clock.FixedOffsetTicks.reset();
}

TimeSpan WallClock::UtcOffset(int64_t utcTicks) {
    auto& clock = Clock();
    {
        // The lock covers just the read of the setting and is released before the system is asked.
        std::lock_guard lock(clock.Mutex);
        if (clock.FixedOffsetTicks) return TimeSpan(*clock.FixedOffsetTicks);
    }
    return TimeSpan(SystemOffsetTicks(utcTicks));
}

TimeSpan WallClock::LocalOffset(int64_t localTicks) {
    // The offset at the moment that local value names: take the offset at the local value read
    // as universal, then correct once for a zone change between the two.
    TimeSpan first = UtcOffset(localTicks);
    // In a zone going from +1 to +2 at 01:00 UTC, local 01:30 on that day first reads +2; looking
    // again at 23:30 UTC the evening before gives +1, the offset really in force.
    return UtcOffset(localTicks - first.Ticks());
}

void WallClock::SetShift(TimeSpan shift) {
    auto& clock = Clock();
    std::lock_guard lock(clock.Mutex);
    clock.ShiftTicks = shift.Ticks();
}

TimeSpan WallClock::Shift() {
    auto& clock = Clock();
    std::lock_guard lock(clock.Mutex);
    return TimeSpan(clock.ShiftTicks);
}

int64_t WallClock::UtcNowTicks() {
    auto& clock = Clock();
    std::optional<int64_t> frozen;
    int64_t shift = 0;
    {
        // Both values are copied under one lock, so a reading never pairs an old frozen time with
        // a newer shift.
        std::lock_guard lock(clock.Mutex);
        frozen = clock.FrozenUtcTicks;
        shift = clock.ShiftTicks;
    }
    // Clamping first keeps the two differences below from overflowing.
    const int64_t now = std::clamp<int64_t>(frozen ? *frozen : SystemUtcTicks(), 0, DateTime::MaxTicks);
    // Saturate at the ends of the dates' range (a shift of any size, no overflow).
    if (shift > DateTime::MaxTicks - now) return DateTime::MaxTicks;
    if (shift < -now) return 0;
    return now + shift;
}

} // namespace Engine
