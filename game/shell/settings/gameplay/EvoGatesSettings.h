#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/math/Color.h"
#include "game/shell/data/GateEnums.h"
#include "game/shell/settings/loading/ContentRef.h"

#include <map>
#include <optional>
#include <vector>
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The look of one kind of evolution gate.
struct EvoGateColorPreset {
    EvoGateType Type = EvoGateType::Upgrade;
    MaterialRef ArrowMaterial;
    MaterialRef FieldMaterial;
    Engine::Color ParticlesColor;

    ENGINE_JSON_FIELDS(EvoGateColorPreset, Type, ArrowMaterial, FieldMaterial, ParticlesColor)
};

// The evolution gates: arrow bobbing, activation, moving gates and a look per gate kind.
class EvoGatesSettings {
public:
    float ArrowAmplitudeY = 0.0f;
    float ArrowSpeedY = 0.0f;
    float ActivationDuration = 0.0f;
    float MovingSpeed = 0.0f;
    float DistanceOffset = 0.0f;
    float MaxMovingOffset = 1.5f;

    // The preset of the type; throws std::out_of_range for a type without one (the load check
    // makes sure every type has exactly one).
    const EvoGateColorPreset& GetColorPreset(EvoGateType type) const;

    const std::vector<EvoGateColorPreset>& Presets() const { return _presets; }
    void SetPresets(std::vector<EvoGateColorPreset> presets) {
        _presets = std::move(presets);
        _presetByType.reset();
    }

    void Validate(Settings::SettingsCheck& check) const;

    ENGINE_JSON_FIELDS(EvoGatesSettings, ArrowAmplitudeY, ArrowSpeedY, ActivationDuration, MovingSpeed, DistanceOffset,
                       MaxMovingOffset, _presets)
    void OnAfterJsonRead() { _presetByType.reset(); }

private:
    void InitPresets() const;

    std::vector<EvoGateColorPreset> _presets;
    mutable std::optional<std::map<EvoGateType, size_t>> _presetByType; // built on first use
};
REFLECT_TYPE(EvoGatesSettings);

} // namespace Game
