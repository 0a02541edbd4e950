/*
 * Rounds a multiplier to whole tenths, which then serve as the index into a table of ready texts.
 * Table entries and values outside it both go through FormatTenths, so their texts agree.
 */
#include "game/shell/utils/MultiplierTextUtil.h"

#include "engine/text/CompositeFormat.h"

#include <array>
#include <cmath>

namespace Game {

namespace {

std::string FormatTenths(int tenths) {
    return Engine::Format(MultiplierTextUtil::Format, static_cast<float>(tenths) / 10.0f);
}

const std::array<std::string, MultiplierTextUtil::StringsBuffer>& Strings() {
    static const auto strings = [] {
        std::array<std::string, MultiplierTextUtil::StringsBuffer> texts;
        for (int i = 0; i < MultiplierTextUtil::StringsBuffer; ++i) texts[static_cast<size_t>(i)] = FormatTenths(i);
        return texts;
    }();
    return strings;
}

} // namespace

std::string MultiplierTextUtil::ToMultiplierString(float multiplier) {
    // The float product, rounded in the default mode: to nearest, halves to even (0.25 -> X0.2).
    const float tenths = std::nearbyint(multiplier * 10.0f);
    // Converting NaN, infinity or a value beyond int's range to int is undefined, so these are
    // formatted directly.
    if (!std::isfinite(tenths) || std::fabs(tenths) > 2.0e9f) return Engine::Format(Format, multiplier);
    const int index = static_cast<int>(tenths);
    // 14.9 gives 149, the last entry; 15.0 gives 150 and is formatted afresh.
    if (index >= 0 && index < StringsBuffer) return Strings()[static_cast<size_t>(index)];
    return FormatTenths(index);
}

} // namespace Game
