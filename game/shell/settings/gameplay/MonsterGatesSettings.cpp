/*
 * Looks up the materials and colour of a gate by scanning the presets in order, and warns about
 * gate colours that would fall back to an empty look.
 */
#include "game/shell/settings/gameplay/MonsterGatesSettings.h"

#include <algorithm>

namespace Game {

GateColorPreset MonsterGatesSettings::GetColorPreset(GateColor color) const {
    for (const auto& preset : _colorPresets) {
        if (preset.Color == color) return preset;
    }
    // The fallback's Color is the default Orange whatever colour was asked for, so callers cannot
    // use it to confirm a match.
    return GateColorPreset{};
}

void MonsterGatesSettings::Validate(Settings::SettingsCheck& check) const {
    for (GateColor color : EnumMembers<GateColor>()) {
        const bool found = std::any_of(_colorPresets.begin(), _colorPresets.end(),
                                       [color](const GateColorPreset& p) { return p.Color == color; });
        if (!found) check.Warning("_colorPresets", "no preset for " + ToString(color) + " gates: they show without materials");
    }
}

} // namespace Game
