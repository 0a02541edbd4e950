/*
 * Works out how large one repeated city pattern is and how many spacings it spans, and checks the
 * inputs both divide by.
 */
#include "game/shell/settings/gameplay/CitySettings.h"

#include <cmath>

namespace Game {

float CitySettings::PatternSize() const {
    // Spacing 10, ClipPlane 100 and GridSize 5 give r = 500, so PatternSize is 60 and
    // PatternGridSize is 5.
    const float r = std::nearbyint(Spacing * (2.0f * ClipPlane / static_cast<float>(GridSize - 1)));
    return Spacing + r / Spacing;
}

int CitySettings::PatternGridSize() const { return static_cast<int>(std::ceil((PatternSize() - Spacing) / Spacing)); }

void CitySettings::Validate(Settings::SettingsCheck& check) const {
    // The pattern size divides by GridSize − 1 and by Spacing.
    if (GridSize < 2) check.Error("GridSize", "must be at least 2, got " + std::to_string(GridSize));
    // Negated so that NaN fails too.
    if (!(Spacing > 0.0f)) check.Error("Spacing", "must be above 0");
    if (ClipPlane < 0.0f) check.Error("ClipPlane", "must not be below 0");
}

} // namespace Game
