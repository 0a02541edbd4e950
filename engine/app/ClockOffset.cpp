/*
 * Declares the clock offset's option row and applies the parsed seconds to the wall clock as
 * ticks.
 */
#include "engine/app/ClockOffset.h"

#include "engine/core/Log.h"
#include "engine/dates/DateTime.h"

#include <string>

namespace Engine {

std::vector<Option> ClockOffset::CommandLineOptions() {
    return {{Option, OptionParsers::Whole("SECONDS", -MaxSeconds, MaxSeconds),
             "adds SECONDS (may be negative) to the UTC and local clocks the game reads"}};
}

void ClockOffset::Apply(const AppOptions& options) {
    const int64_t seconds = options.IntValue(Option).value_or(0);
    // Called for 0 as well, so a shift left by an earlier run in the same process is cleared.
    WallClock::SetShift(TimeSpan(seconds * TimeSpan::TicksPerSecond));
    if (seconds != 0) Log::Info("[Clock] Wall clock moved by " + std::to_string(seconds) + " s");
}

} // namespace Engine
