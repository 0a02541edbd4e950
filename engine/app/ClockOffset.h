#pragma once

#include "engine/app/AppOptions.h"

#include <cstdint>
#include <vector>

namespace Engine {

// `--clock-offset SECONDS`: the run reads the wall clock (WallClock, engine/dates) moved by a whole
// number of seconds, forward or back, universal and local time alike, from its first boot step
// to its end, headless or in a window. A player sees a timed offer run out without waiting a
// day; later checks that need another date use the same row.
class ClockOffset {
public:
    static constexpr const char* Option = "--clock-offset";
    // About a century either way: far past any timer, well inside the dates' range.
    static constexpr int64_t MaxSeconds = 3'153'600'000LL;

    static std::vector<Engine::Option> CommandLineOptions();
    // Moves the wall clock by the given offset, or puts it back (no offset) when the option is absent.
    static void Apply(const AppOptions& options);
};

} // namespace Engine
