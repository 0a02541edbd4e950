#include "game/shell/utils/DateTimeUtil.h"

#include "engine/core/Log.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <exception>

namespace Game {

namespace {

// A whole signed 64-bit number, allowing surrounding white space and a leading sign.
bool ParseInt64(std::string_view text, int64_t& value) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end;
}

} // namespace

std::string DateTimeUtil::ToBinaryString(const Engine::DateTime& date) { return std::to_string(date.ToBinary()); }

Engine::DateTime DateTimeUtil::ToDateTime(std::optional<std::string_view> text) {
    if (!text) return Engine::DateTime::FromBinary(0);
    int64_t binary = 0;
    if (ParseInt64(*text, binary)) {
        try {
            return Engine::DateTime::FromBinary(binary);
        } catch (const std::exception&) {
            // Out of the calendar's range: reported below like any unreadable text.
        }
    }
    Engine::Log::Error("Cannot convert \"" + std::string(*text) + "\" to DateTime.");
    return Engine::DateTime::Now();
}

} // namespace Game
