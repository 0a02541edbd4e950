#pragma once

#include "engine/core/Log.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Shared by the formatters and rounding rules: every table is walked the same way.
namespace Corvane::Formatters::Detail {

// The index of the first rule in stored order whose MinValue is at or below the value; the table is not
// sorted at run time, so the first match wins.
template <typename Rule, typename Value>
std::optional<std::size_t> FindRule(const std::vector<Rule>& rules, Value value) {
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (rules[i].MinValue <= value) return i;
    }
    return std::nullopt;
}

template <typename Divider>
bool IsUsableDivider(Divider divider) {
    return divider > 0; // false for 0, negatives and not-a-number
}

// Logs once per rule that its divider cannot be used, so a counter redrawn every frame does not flood the log.
inline void WarnUnusableDivider(std::vector<bool>& warned, std::size_t ruleCount, std::size_t index,
                                const char* owner, int64_t minValue, const std::string& divider) {
    if (warned.size() != ruleCount) warned.assign(ruleCount, false);
    if (warned[index]) return;
    warned[index] = true;
    Engine::Log::Warning(std::string(owner) + ": the rule for values from " + std::to_string(minValue) +
                         " has the divider " + divider + "; values are left unchanged");
}

// The multiple of divider (> 0) nearest to value, an exact half going to the even multiple; computed in
// integers, so every 64-bit amount is exact. A multiple beyond the range gives the nearest one inside it.
inline int64_t RoundToMultiple(int64_t value, int64_t divider) {
    int64_t quotient = value / divider;
    const int64_t remainder = value % divider; // same sign as value
    const int64_t magnitude = remainder < 0 ? -remainder : remainder;
    const int64_t rest = divider - magnitude;
    const bool awayFromZero = magnitude > rest || (magnitude == rest && (quotient % 2) != 0);
    if (awayFromZero) {
        const int64_t step = value < 0 ? -1 : 1;
        int64_t product = 0;
        if (!__builtin_mul_overflow(quotient + step, divider, &product)) return product;
    }
    return quotient * divider;
}

} // namespace Corvane::Formatters::Detail
