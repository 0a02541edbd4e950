/*
 * Builds sound settings out of synthetic clips and gives access to the mixer that records their
 * playback. Entry registers its clips while it fills in the data, MakeSettings wraps the entries
 * for the service, and Mixer and Played read back what started. The clips land in the shared
 * Resources registry, so a reset belongs before Entry, not between it and the building of the
 * service.
 */
#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Wav.h"
#include "game/ui/sound/SoundSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace SoundTest {

// A short clip registered under "test/<name>", so the service loads it as it loads the content's.
inline std::string RegisterClip(const std::string& name) {
    auto wav = std::make_shared<Engine::WavData>();
    wav->SampleRate = 48000;
    wav->Channels = 1;
    // 480 samples at 48000 a second make 10 ms of mono sound at a constant level.
    wav->Samples.assign(480, 0.25f);
    const std::string path = "test/" + name;
    Engine::Resources::Register<Engine::WavData>(path, wav);
    return path;
}

inline Game::SoundData Entry(Game::SoundID id, std::vector<std::string> clips, float volume = 1.0f, float minInterval = 0.0f,
                             bool randomize = false) {
    Game::SoundData data(id);
    for (const std::string& clip : clips) data.Sounds.emplace_back(RegisterClip(clip));
    data.Volume = volume;
    data.MinInterval = minInterval;
    data.Randomize = randomize;
    return data;
}

inline std::shared_ptr<Game::SoundSettings> MakeSettings(std::vector<Game::SoundData> entries) {
    auto settings = std::make_shared<Game::SoundSettings>();
    settings->SetSounds(std::move(entries));
    return settings;
}

// Usable only while the current audio system runs on the null mixer.
inline Engine::NullAudioMixer& Mixer() { return *Engine::AudioSystem::Current().Null(); }

// The clips played so far, by their paths.
inline std::vector<std::string> Played() { return Mixer().PlayedClips(); }

} // namespace SoundTest
