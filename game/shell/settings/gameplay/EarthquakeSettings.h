#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/settings/gameplay/VibrationType.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// One camera shake with its haptic.
struct EarthquakePreset {
    bool Randomize = false;
    bool Cooldown = false;
    bool CustomTimings = false;
    VibrationType Vibration = VibrationType::Light;
    float Amplitude = 0.0f;
    float Frequency = 0.0f;
    float SustainTime = 0.0f; // read only with CustomTimings
    float DecayTime = 0.0f;   // read only with CustomTimings

    ENGINE_JSON_FIELDS(EarthquakePreset, Randomize, Cooldown, CustomTimings, Vibration, Amplitude, Frequency, SustainTime,
                       DecayTime)
};

// The camera shakes of the run.
class EarthquakeSettings {
public:
    float DefaultSustainTime = 0.1f;
    float DefaultDecayTime = 0.1f;
    EarthquakePreset FinalKickPreset;
    EarthquakePreset MultiplierPreset;
    EarthquakePreset BigBossPreset;
    EarthquakePreset ImpactPreset;

    ENGINE_JSON_FIELDS(EarthquakeSettings, DefaultSustainTime, DefaultDecayTime, FinalKickPreset, MultiplierPreset,
                       BigBossPreset, ImpactPreset)
};
REFLECT_TYPE(EarthquakeSettings);

} // namespace Game
