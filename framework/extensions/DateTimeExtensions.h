#pragma once

#include "engine/dates/DateTime.h"

#include <cstdint>

namespace Corvane::Extensions {

struct DateTimeExtensions {
    // Whole seconds from 1 January 1970 00:00 to the date-time, the fraction cut toward zero. The clock
    // values alone are compared, so callers pass a universal-time date.
    static int64_t TotalSeconds(const Engine::DateTime& dateTime);

    // Calendar days from dateA's day to dateB's day (negative when dateB is the earlier day); the time of
    // day does not count. 31 December 2024 to 1 January 2025 gives 1.
    static int GetDayOfYearDelta(const Engine::DateTime& dateA, const Engine::DateTime& dateB);
};

} // namespace Corvane::Extensions
