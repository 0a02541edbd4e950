#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Decoded audio: interleaved samples in -1..1.
struct WavData {
    int SampleRate = 0;
    int Channels = 0;
    std::vector<float> Samples;

    size_t FrameCount() const { return Channels > 0 ? Samples.size() / static_cast<size_t>(Channels) : 0; }
    double Duration() const { return SampleRate > 0 ? static_cast<double>(FrameCount()) / SampleRate : 0.0; }
};

// Reads a RIFF/WAVE file: PCM with 8, 16, 24 or 32 bits, IEEE float with 32 or 64 bits, plain
// or extensible headers, 1 to 32 channels. A data chunk that claims more bytes than the file
// holds keeps the whole frames present. Gives nothing, and the reason in `error`, for anything else.
std::optional<WavData> DecodeWav(std::span<const uint8_t> bytes, std::string* error = nullptr);

// Writes PCM (16 or 24 bits) or IEEE float (32 bits): for tests and content tools.
std::vector<uint8_t> EncodeWav(const WavData& data, int bitsPerSample = 16);

} // namespace Engine
