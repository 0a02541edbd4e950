/*
 * Feeds the WAV decoder hand-built byte vectors, and the encoder's own output, then compares the
 * decoded samples, frame counts and error texts. Header() lays down the RIFF start and the format
 * chunk; Data() must come after it, because it appends to the end of the same vector. Sample
 * values are picked so that the expected float can be worked out by hand.
 */
#include "engine/resources/Wav.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Engine {
namespace {

// The RIFF size stays 0, so the cases that decode depend on the decoder not holding the input to
// that field.
std::vector<uint8_t> Header(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, bool extensible = false) {
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    auto put16 = [&](uint16_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)}); };
    auto put32 = [&](uint32_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); };
    out.insert(out.end(), {'f', 'm', 't', ' '});
    put32(extensible ? 40 : 16);
    put16(extensible ? 0xFFFE : format);
    put16(channels);
    put32(rate);
    put32(rate * channels * bits / 8);
    put16(static_cast<uint16_t>(channels * bits / 8));
    put16(bits);
    if (extensible) {
        // The extension takes the chunk from 16 to 40 bytes: 2 for this size field, then 22 made
        // of valid bits (2), channel mask (4) and sub-format (16), whose first two bytes carry the
        // real format.
        put16(22);
        put16(bits);
        put32(0);
        put16(format);
        out.insert(out.end(), {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
    }
    return out;
}

// A declared size of 0 means the real size; a value above samples.size() imitates a file that was
// cut off.
void Data(std::vector<uint8_t>& out, std::vector<uint8_t> samples, uint32_t declared = 0) {
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    uint32_t size = declared ? declared : static_cast<uint32_t>(samples.size());
    out.insert(out.end(), {uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), uint8_t(size >> 24)});
    out.insert(out.end(), samples.begin(), samples.end());
}

TEST(Wav, RoundTripsThroughTheEncoder) {
    WavData data{44100, 2, {0.0f, 1.0f, -1.0f, 0.25f, -0.5f, 0.75f}};
    for (int bits : {16, 24, 32}) {
        auto decoded = DecodeWav(EncodeWav(data, bits));
        ASSERT_TRUE(decoded) << bits;
        EXPECT_EQ(decoded->SampleRate, 44100);
        EXPECT_EQ(decoded->Channels, 2);
        EXPECT_EQ(decoded->FrameCount(), 3u);
        ASSERT_EQ(decoded->Samples.size(), data.Samples.size());
        for (size_t i = 0; i < data.Samples.size(); ++i) EXPECT_NEAR(decoded->Samples[i], data.Samples[i], 1e-4) << bits;
    }
    EXPECT_NEAR(DecodeWav(EncodeWav(data))->Duration(), 3.0 / 44100, 1e-12);
}

TEST(Wav, SampleFormats) {
    auto pcm8 = Header(1, 1, 8000, 8);
    // 8-bit PCM is unsigned around 128: (0 - 128) / 128 = -1, and 128 gives 0.
    Data(pcm8, {0, 128, 255});
    auto decoded = DecodeWav(pcm8);
    ASSERT_TRUE(decoded);
    EXPECT_FLOAT_EQ(decoded->Samples[0], -1.0f);
    EXPECT_FLOAT_EQ(decoded->Samples[1], 0.0f);

    auto pcm16 = Header(1, 1, 8000, 16, true);
    // Little-endian 0x8000 is -32768, exactly -1; 0x7FFF is 32767, which may land just under 1,
    // hence the tolerance.
    Data(pcm16, {0x00, 0x80, 0xFF, 0x7F});
    decoded = DecodeWav(pcm16);
    ASSERT_TRUE(decoded);
    EXPECT_FLOAT_EQ(decoded->Samples[0], -1.0f);
    EXPECT_NEAR(decoded->Samples[1], 1.0f, 1e-4);

    auto pcm32 = Header(1, 1, 8000, 32);
    // 0x40000000 is 2^30, and 2^30 / 2^31 = 0.5.
    Data(pcm32, {0, 0, 0, 0x40});
    EXPECT_FLOAT_EQ(DecodeWav(pcm32)->Samples[0], 0.5f);

    auto float64 = Header(3, 1, 8000, 64);
    double half = -0.5;
    std::vector<uint8_t> raw(8);
    std::memcpy(raw.data(), &half, 8);
    Data(float64, raw);
    EXPECT_FLOAT_EQ(DecodeWav(float64)->Samples[0], -0.5f);
}

TEST(Wav, SkipsOtherChunksAndKeepsWholeFramesOfATruncatedData) {
    auto bytes = Header(1, 2, 8000, 16);
    // The size field says 3, but the chunk takes 4 bytes. A reader that skipped 3 would look for
    // the next chunk id one byte early and miss the data.
    bytes.insert(bytes.end(), {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0}); // odd size, padded
    Data(bytes, {1, 0, 2, 0, 3, 0}, 400); // claims 400 bytes, holds one and a half frames
    auto decoded = DecodeWav(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->FrameCount(), 1u);
}

TEST(Wav, RejectsWhatItCannotRead) {
    std::string error;
    struct Case {
        std::vector<uint8_t> Bytes;
        const char* Reason;
    };
    auto adpcm = Header(2, 1, 8000, 4);
    Data(adpcm, {0});
    auto noData = Header(1, 1, 8000, 16);
    auto zeroChannels = Header(1, 0, 8000, 16);
    Data(zeroChannels, {0, 0});
    auto odd = Header(1, 1, 8000, 12);
    Data(odd, {0, 0});
    std::vector<Case> cases = {
        {{}, "not a RIFF/WAVE file"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE file"},
        {adpcm, "unsupported sample format"},
        {noData, "no data chunk"},
        {zeroChannels, "unsupported channel count"},
        {odd, "unsupported bits per sample"},
    };
    // The cases share one error string, so each rejection has to replace the text left by the one
    // before.
    for (const auto& c : cases) {
        EXPECT_FALSE(DecodeWav(c.Bytes, &error));
        EXPECT_EQ(error, c.Reason);
    }
}

} // namespace
} // namespace Engine
