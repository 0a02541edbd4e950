#pragma once

#include "engine/dates/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace Game {

// Dates stored as text: the decimal form of the date's packed 64-bit value (ticks with the kind
// in the top bits; local dates are negative numbers).
class DateTimeUtil {
public:
    static std::string ToBinaryString(const Engine::DateTime& date);
    // Reads what ToBinaryString wrote. Unreadable text logs
    // "Cannot convert \"<text>\" to DateTime." and gives the current local time; no text at all
    // (nullopt) reads as 0, the zero date.
    static Engine::DateTime ToDateTime(std::optional<std::string_view> text);
};

} // namespace Game
