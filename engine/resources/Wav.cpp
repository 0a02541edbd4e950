/*
 * Converts between WAV bytes and interleaved float samples. Decoding walks the chunks of the file,
 * gathers the format fields and the place of the sample data, checks them together once the walk
 * is over, and then converts sample by sample. Encoding writes a fixed 44-byte header followed by
 * the samples. Numbers are read and written a byte at a time in little-endian order, so neither
 * the host's byte order nor alignment matters.
 */
#include "engine/resources/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {
namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatExtensible = 0xFFFE;
constexpr int MaxChannels = 32;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned before the shift; a top byte of 0x80 or more shifted as an int
// would land in the sign bit.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

std::optional<WavData> Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return std::nullopt;
}

// DecodeWav has already limited the pairs of format and bits, so a float that is not 32 bits has
// 64, and the default case below is 32-bit PCM. Floats that are infinite or not a number become
// silence, and the rest are clamped.
float Sample(const uint8_t* p, uint16_t format, int bits) {
    if (format == FormatFloat) {
        if (bits == 32) {
            uint32_t raw = U32(p);
            float value;
            std::memcpy(&value, &raw, sizeof value);
            return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
        }
        uint64_t raw = static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32);
        double value;
        std::memcpy(&value, &raw, sizeof value);
        return std::isfinite(value) ? static_cast<float>(std::clamp(value, -1.0, 1.0)) : 0.0f;
    }
    switch (bits) {
    // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
    // The wider sizes are signed.
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16: return static_cast<int16_t>(U16(p)) / 32768.0f;
    case 24: {
        // The three bytes go into the top of the word, so that shifting back by 8 extends the
        // sign. Bytes 00 00 80 become 0x80000000, then -8388608, which gives -1.
        int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                         static_cast<uint32_t>(p[2]) << 24) >> 8;
        return v / 8388608.0f;
    }
    // Divided as a double, because a float cannot hold every 32-bit integer exactly.
    default: return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
    }
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

} // namespace

std::optional<WavData> DecodeWav(std::span<const uint8_t> bytes, std::string* error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");
    const uint8_t* base = bytes.data();
    size_t size = bytes.size();
    size_t position = 12;
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    // Each pass has the 8 bytes of chunk name and size in range, which also keeps `available` from
    // going below zero.
    while (position + 8 <= size) {
        const uint8_t* chunk = base + position;
        size_t chunkSize = U32(chunk + 4);
        size_t available = size - position - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below fill the first 16 bytes of the chunk body; the extensible tag,
            // at body offset 24, is covered by the check for 40.
            if (chunkSize < 16 || chunkSize > available) return Fail(error, "truncated format chunk");
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            blockAlign = U16(chunk + 20);
            bits = U16(chunk + 22);
            if (format == FormatExtensible) {
                if (chunkSize < 40) return Fail(error, "truncated extensible format chunk");
                format = U16(chunk + 8 + 24); // the sub-format GUID starts with the format tag
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The data may come before the format, so its place is remembered and the walk goes on
            // until a format is found. Once both are known, later chunks are not read.
            data = chunk + 8;
            dataSize = std::min(chunkSize, available);
            if (haveFormat) break;
        }
        if (chunkSize > available) break;
        // Chunks start at even offsets: a body of 5 bytes moves the position by 8 + 5 + 1 = 14.
        position += 8 + chunkSize + (chunkSize & 1);
    }
    if (!haveFormat) return Fail(error, "no format chunk");
    if (data == nullptr) return Fail(error, "no data chunk");
    if (format != FormatPcm && format != FormatFloat) return Fail(error, "unsupported sample format");
    bool supported = format == FormatPcm ? (bits == 8 || bits == 16 || bits == 24 || bits == 32) : (bits == 32 || bits == 64);
    if (!supported) return Fail(error, "unsupported bits per sample");
    if (channels < 1 || channels > MaxChannels) return Fail(error, "unsupported channel count");
    if (rate < 1 || rate > 1'000'000) return Fail(error, "unsupported sample rate");
    size_t sampleBytes = bits / 8;
    // At least 1 after the checks above, so the division below is valid. A block alignment of 0 in
    // the header is accepted as not given.
    size_t frameBytes = sampleBytes * channels;
    if (blockAlign != 0 && blockAlign != frameBytes) return Fail(error, "inconsistent block alignment");

    WavData result;
    result.SampleRate = static_cast<int>(rate);
    result.Channels = channels;
    // Rounds down to whole frames: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2 frames
    // and 4 samples, and the last 2 bytes are ignored.
    size_t frames = dataSize / frameBytes;
    result.Samples.resize(frames * channels);
    for (size_t i = 0; i < result.Samples.size(); ++i) result.Samples[i] = Sample(data + i * sampleBytes, format, bits);
    return result;
}

namespace {
// Byte by byte: GCC 12 at -O3 misreads a range insert into a reserved vector as an overflow.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (; *tag; ++tag) out.push_back(static_cast<uint8_t>(*tag));
}
} // namespace

std::vector<uint8_t> EncodeWav(const WavData& data, int bitsPerSample) {
    // Any other size falls back to 16 bits without an error.
    if (bitsPerSample != 16 && bitsPerSample != 24 && bitsPerSample != 32) bitsPerSample = 16;
    const bool isFloat = bitsPerSample == 32;
    const uint32_t sampleBytes = static_cast<uint32_t>(bitsPerSample / 8);
    const uint32_t channels = static_cast<uint32_t>(std::max(data.Channels, 1));
    const uint32_t dataBytes = static_cast<uint32_t>(data.Samples.size()) * sampleBytes;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own name and size field, 8 of the 44 header bytes, hence 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVEfmt ");
    Put32(out, 16);
    Put16(out, isFloat ? FormatFloat : FormatPcm);
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(data.SampleRate));
    Put32(out, static_cast<uint32_t>(data.SampleRate) * channels * sampleBytes);
    Put16(out, static_cast<uint16_t>(channels * sampleBytes));
    Put16(out, static_cast<uint16_t>(bitsPerSample));
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : data.Samples) {
        // Must come before the rounding, as lround has no defined result for a value that is not a
        // number, and the clamp keeps the scaled value in range.
        float v = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        if (isFloat) {
            uint32_t raw;
            std::memcpy(&raw, &v, sizeof raw);
            Put32(out, raw);
        } else if (bitsPerSample == 16) {
            // Scaling by 32767 keeps +1 within 16 bits and makes -1 become -32767. Decoding
            // divides by 32768, so 1 returns as about 0.99997, while 0.5 rounds to 16384 and
            // returns exactly.
            Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0f))));
        } else {
            // The low three bytes hold the signed value: -1 becomes -8388607, written as 01 00 80.
            auto q = static_cast<int32_t>(std::lround(v * 8388607.0f));
            out.push_back(static_cast<uint8_t>(q));
            out.push_back(static_cast<uint8_t>(q >> 8));
            out.push_back(static_cast<uint8_t>(q >> 16));
        }
    }
    return out;
}

} // namespace Engine
