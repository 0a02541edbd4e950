#pragma once

#include <cstdint>

namespace Corvane::Essence {

// Order of event delivery among siblings: lower values hear events first.
enum class ControllerEventPriority : int32_t {
    High = 0,
    Regular = 1,
    Low = 2,
};

} // namespace Corvane::Essence
