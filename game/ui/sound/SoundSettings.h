#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/resources/Wav.h"
#include "game/shell/settings/loading/ContentRef.h"
#include "game/shell/settings/loading/SettingsReader.h"
#include "game/ui/sound/SoundID.h"

#include <vector>

namespace Game {

// A sound clip of the content folder, named by its path without the extension
// ("sounds/CollectGem_1" is content/sounds/CollectGem_1.wav).
using SoundClipRef = ContentRef<Engine::WavData>;

// One sound of the settings: its clips and how they are played.
struct SoundData {
    SoundData() = default;
    explicit SoundData(SoundID id) : Id(id), Volume(1.0f) {}

    SoundID Id = SoundID::None;
    std::vector<SoundClipRef> Sounds;
    float Volume = 1.0f;
    // Seconds of unscaled time between two plays; 0 or less: no limit.
    float MinInterval = 0.0f;
    // A random clip (never the same one twice running) instead of the clips in turn.
    bool Randomize = false;

    ENGINE_JSON_FIELDS(SoundData, Id, Sounds, Volume, MinInterval, Randomize)
};

// The game's sound effects, one entry per id.
class SoundSettings {
public:
    const std::vector<SoundData>& Sounds() const { return _sounds; }
    void SetSounds(std::vector<SoundData> sounds) { _sounds = std::move(sounds); }

    ENGINE_JSON_FIELDS(SoundSettings, _sounds)

private:
    std::vector<SoundData> _sounds;
};
REFLECT_TYPE(SoundSettings);

} // namespace Game
