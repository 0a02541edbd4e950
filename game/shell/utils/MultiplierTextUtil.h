#pragma once

#include <string>

namespace Game {

// The "X1.5" texts of the level-end multipliers. The 150 texts from X0.0 to X14.9 are made once
// and kept; anything beyond (or below 0) is formatted when asked.
class MultiplierTextUtil {
public:
    static constexpr const char* Format = "X{0:0.0}";
    static constexpr int StringsBuffer = 150;

    // The multiplier with one decimal: m x 10 rounded to the nearest integer (halves to even).
    static std::string ToMultiplierString(float multiplier);
};

} // namespace Game
