#include "framework/extensions/DateTimeExtensions.h"

namespace Corvane::Extensions {

int64_t DateTimeExtensions::TotalSeconds(const Engine::DateTime& dateTime) {
    // Integer division truncates toward zero, for dates before 1970 as well.
    return (dateTime.Ticks() - Engine::DateTime::UnixEpochTicks) / Engine::TimeSpan::TicksPerSecond;
}

int DateTimeExtensions::GetDayOfYearDelta(const Engine::DateTime& dateA, const Engine::DateTime& dateB) {
    return (dateB.Date() - dateA.Date()).Days();
}

} // namespace Corvane::Extensions
