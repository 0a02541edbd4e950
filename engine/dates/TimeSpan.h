/*
 * Holds a duration as one signed 64-bit tick count and converts it to and from calendar-like
 * units. Constructors and factories reduce their input to ticks, arithmetic and comparison work on
 * that count alone, and the accessors derive units from it on demand. Values are immutable except
 * through the compound assignments and plain assignment.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Engine {

// A signed length of time in 100-nanosecond ticks.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    // Explicit, so a bare integer is never silently taken as ticks; TimeSpan(5) is 5 ticks, not 5
    // seconds.
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
    // Parts may exceed their usual range or be negative, since they are simply summed: (0, 90, 0)
    // equals (1, 30, 0). The int64_t factors make each product 64-bit.
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : _ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    // A fourth argument shifts the meaning of the first: (1, 2, 3) is 1 h 2 min 3 s, but (1, 2, 3,
    // 0) is 1 day 2 h 3 min.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : _ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
                 milliseconds * TicksPerMillisecond) {}

    // Fractions are rounded to the nearest tick; values outside the 64-bit tick range throw std::overflow_error.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static constexpr TimeSpan Zero() { return TimeSpan(0); }

    constexpr int64_t Ticks() const { return _ticks; }
    // Components (truncated toward zero, carrying the sign).
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    // The remainder removes whole days: 25 hours gives Days() 1 and Hours() 1. For -90 minutes,
    // Hours() is -1 and Minutes() is -30.
    constexpr int Hours() const { return static_cast<int>((_ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((_ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((_ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((_ticks / TicksPerMillisecond) % 1000); }

    // The cast comes before the division to keep the fraction: 36 hours gives 1.5.
    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(_ticks + other._ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    constexpr TimeSpan& operator+=(TimeSpan other) { _ticks += other._ticks; return *this; }
    constexpr TimeSpan& operator-=(TimeSpan other) { _ticks -= other._ticks; return *this; }
    constexpr TimeSpan Duration() const { return TimeSpan(_ticks < 0 ? -_ticks : _ticks); }

    // Equality is defaulted along with the ordering, so 60 seconds equals 1 minute.
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]", as the invariant culture writes it.
    std::string ToString() const;

private:
    int64_t _ticks = 0;
};

} // namespace Engine
