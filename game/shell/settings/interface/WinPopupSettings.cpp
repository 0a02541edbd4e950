#include "game/shell/settings/interface/WinPopupSettings.h"

#include <cmath>

namespace Game {

float WinPopupSettings::GetGaugeMultiplier(float angle) const {
    // An empty list cannot pass the load check; a neutral multiplier keeps a hand-built one safe.
    if (GaugeWedges.empty()) return 1.0f;
    const float absolute = std::fabs(angle);
    for (const auto& wedge : GaugeWedges) {
        if (wedge.MaxAngle >= absolute) return wedge.Multiplier;
    }
    return GaugeWedges.back().Multiplier;
}

void WinPopupSettings::Validate(Settings::SettingsCheck& check) const {
    if (GaugeWedges.empty()) check.Error("GaugeWedges", "must hold at least one wedge");
    for (size_t i = 1; i < GaugeWedges.size(); ++i) {
        if (GaugeWedges[i].MaxAngle < GaugeWedges[i - 1].MaxAngle) {
            check.Warning(Settings::SettingsReader::Index("GaugeWedges", i) + ".MaxAngle",
                          "below the previous wedge's: this wedge can never be hit");
        }
    }
}

} // namespace Game
