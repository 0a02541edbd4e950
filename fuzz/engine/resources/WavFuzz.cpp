// Arbitrary bytes as a WAV file: decoding gives samples in -1..1 or an error, never a crash.
#include "engine/resources/Wav.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto decoded = Engine::DecodeWav(std::span<const uint8_t>(data, size), &error);
    if (!decoded) return 0;
    if (decoded->Channels < 1 || decoded->Samples.size() % static_cast<size_t>(decoded->Channels) != 0) std::abort();
    for (float sample : decoded->Samples)
        if (!(sample >= -1.0f && sample <= 1.0f)) std::abort();
    return 0;
}
