/*
 * Turns fractional counts of days down to milliseconds into whole ticks, and a tick count back
 * into text. The factories share one helper, so they round alike and throw the same
 * std::overflow_error on NaN or an out-of-range result. ToString peels days, clock fields and a
 * sub-second fraction off the magnitude and puts the sign in front.
 */
#include "engine/dates/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Engine {
namespace {

TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
    if (std::isnan(value)) throw std::overflow_error("TimeSpan: value is not a number");
    double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 itself is refused because int64_t ends one below it, while -2^63 fits. The test must
    // precede the cast, which is undefined for a double out of range.
    if (!(ticks < 9.2233720368547758e18 && ticks >= -9.2233720368547758e18))
        throw std::overflow_error("TimeSpan: value is too large or too small");
    return TimeSpan(static_cast<int64_t>(ticks));
}

} // namespace

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, TicksPerMillisecond); }

std::string TimeSpan::ToString() const {
    bool negative = _ticks < 0;
    // Work on the unsigned magnitude: the most negative tick count has no positive twin.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(_ticks) : static_cast<uint64_t>(_ticks);
    uint64_t days = magnitude / TicksPerDay;
    uint64_t rest = magnitude % TicksPerDay;
    unsigned hours = static_cast<unsigned>(rest / TicksPerHour);
    // For 90 minutes the quotient is 90 and % 60 leaves 30, the full hour being counted in hours
    // already: "01:30:00".
    unsigned minutes = static_cast<unsigned>((rest / TicksPerMinute) % 60);
    unsigned seconds = static_cast<unsigned>((rest / TicksPerSecond) % 60);
    unsigned fraction = static_cast<unsigned>(rest % TicksPerSecond);
    char buffer[64];
    int n = 0;
    if (negative) buffer[n++] = '-';
    if (days > 0) n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buffer + n, sizeof buffer - n, "%02u:%02u:%02u", hours, minutes, seconds);
    // Zero padding keeps the place value of a small fraction; a zero fraction is left out
    // altogether.
    if (fraction > 0) std::snprintf(buffer + n, sizeof buffer - n, ".%07u", fraction);
    return buffer;
}

} // namespace Engine
