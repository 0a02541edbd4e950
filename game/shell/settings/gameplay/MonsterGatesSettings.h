#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/math/Color.h"
#include "game/shell/data/GateEnums.h"
#include "game/shell/settings/loading/ContentRef.h"

#include <vector>
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The look of monster gates of one colour.
struct GateColorPreset {
    GateColor Color = GateColor::Orange;
    MaterialRef ArcMaterial;
    MaterialRef TrackMaterial;
    MaterialRef TextMaterial;
    Engine::Color ParticlesColor = Engine::Color::Clear();

    ENGINE_JSON_FIELDS(GateColorPreset, Color, ArcMaterial, TrackMaterial, TextMaterial, ParticlesColor)
};

// The monster gates: a look per gate colour.
class MonsterGatesSettings {
public:
    // The first preset of that colour; an all-empty preset (no materials, clear colour) when none.
    GateColorPreset GetColorPreset(GateColor color) const;

    const std::vector<GateColorPreset>& ColorPresets() const { return _colorPresets; }
    void SetColorPresets(std::vector<GateColorPreset> presets) { _colorPresets = std::move(presets); }

    void Validate(Settings::SettingsCheck& check) const;

    ENGINE_JSON_FIELDS(MonsterGatesSettings, _colorPresets)

private:
    std::vector<GateColorPreset> _colorPresets;
};
REFLECT_TYPE(MonsterGatesSettings);

} // namespace Game
