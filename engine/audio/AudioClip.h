#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct WavData;

// Decoded sound: interleaved float samples in -1..1. Immutable once built, so the mixer's
// thread can read it while the game holds it; share it as std::shared_ptr<const AudioClip>.
class AudioClip {
public:
    // Throws std::invalid_argument for a sample rate or channel count below 1, or sample
    // data that is not a whole number of frames.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    static std::shared_ptr<const AudioClip> Create(std::string name, int sampleRate, int channels,
                                                   std::vector<float> samples);
    // A clip of decoded WAV data; throws std::invalid_argument as the constructor does.
    static std::shared_ptr<const AudioClip> FromWav(std::string name, const WavData& wav);
    // The WAV file of a content path ("sounds/CollectGem_1"), decoded through the resources
    // (which cache the decoded data and log a missing or broken file), as a clip named after the
    // path; null when it cannot be read.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);

    const std::string& Name() const { return _name; }
    int Frequency() const { return _sampleRate; }
    int Channels() const { return _channels; }
    size_t Frames() const { return _frames; }
    // Seconds.
    double Length() const { return static_cast<double>(_frames) / _sampleRate; }
    const std::vector<float>& Samples() const { return _samples; }

    // The sample of one channel at a frame; channels past the clip's last repeat it (mono
    // plays on both speakers).
    float Sample(size_t frame, int channel) const {
        int c = channel < _channels ? channel : _channels - 1;
        return _samples[frame * static_cast<size_t>(_channels) + static_cast<size_t>(c)];
    }

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    size_t _frames;
    std::vector<float> _samples;
};

} // namespace Engine
