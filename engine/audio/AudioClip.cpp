/*
 * Builds immutable clips from raw samples or decoded WAV data. Load passes through FromWav and
 * Create to the constructor, so its checks cover each of these routes.
 */
#include "engine/audio/AudioClip.h"

#include "engine/resources/Resources.h"
#include "engine/resources/Wav.h"

#include <stdexcept>

namespace Engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _frames(0), _samples(std::move(samples)) {
    // The messages read _name because the name parameter has already been moved from.
    if (sampleRate < 1) throw std::invalid_argument("Audio clip \"" + _name + "\": sample rate must be positive");
    if (channels < 1) throw std::invalid_argument("Audio clip \"" + _name + "\": channel count must be positive");
    // Checked after the channel count, which must not be zero here. Five samples in two channels
    // are refused; six make three frames, and none make a valid empty clip.
    if (_samples.size() % static_cast<size_t>(channels) != 0)
        throw std::invalid_argument("Audio clip \"" + _name + "\": sample data is not a whole number of frames");
    _frames = _samples.size() / static_cast<size_t>(channels);
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int sampleRate, int channels,
                                                   std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name, const WavData& wav) {
    // Copies the samples, since the WAV data is const and may be shared through the resource
    // cache.
    return Create(std::move(name), wav.SampleRate, wav.Channels, wav.Samples);
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
    std::shared_ptr<WavData> wav = Resources::Load<WavData>(path);
    if (!wav) return nullptr;
    return FromWav(std::string(path), *wav);
}

} // namespace Engine
